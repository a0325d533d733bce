#pragma once

#include <array>
#include <span>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"

namespace qv {

// The six planes of a view volume, in this order, each normal pointing into the volume.
enum class FrustumPlane { Left = 0, Right = 1, Bottom = 2, Top = 3, Near = 4, Far = 5 };
using FrustumPlaneSet = std::array<Plane, 6>;

// The planes of the volume that worldToClip maps onto the clip cube (-w <= x, y, z <= w), as the
// camera's WorldToClip does; normals are unit length.
FrustumPlaneSet CalculateFrustumPlanes(const Matrix4x4& worldToClip);

// True when the box lies inside or crosses every plane, i.e. it is not wholly behind any one of
// them. A box that is outside the volume only near a corner may still pass, as with any plane test.
bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);

}  // namespace qv
