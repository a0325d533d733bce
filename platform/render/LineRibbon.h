#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace qv {

class Mesh;

// A polyline as a flat strip that turns to face the camera at every point. Width and colour blend from
// start to end along the line's length; u runs 0..1 along it and v across.
class LineRibbon {
public:
    static void Build(const std::vector<Vector3>& points, Color startColor, Color endColor, float startWidth,
                      float endWidth, Vector3 cameraPosition, Mesh& mesh);
};

}  // namespace qv
