#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Particle.h"

namespace qv {

// One grass tuft to emit: where (in the grass system's own space), how it is turned, its size as a
// share of the system's start size, and whether the reflection-only system gets it too.
struct GrassTuft {
    Vector3 Position;
    Vector3 Rotation;
    float SizeScale = 1.0f;
    bool Reflective = false;
};

// Where grass goes on a block and how the ball flattens it, as plain functions: the scene supplies the
// ground rays, the change of space and the random draws.
class GrassTufts {
public:
    // A ray straight down from a world point, 20 units long: the ground point it meets, or none.
    using GroundRay = std::function<std::optional<Vector3>(Vector3 origin)>;
    // A world point in the grass system's own space.
    using ToSystemSpace = std::function<Vector3(Vector3 world)>;
    struct Draws {
        std::function<float()> Value;               // in [0, 1]
        std::function<int(int min, int maxExclusive)> Range;
    };

    // The tufts of one block at blockPosition turned by blockRotation. A split half (its upper corner
    // given) gets up to three tufts along its diagonal, or none when the first ray finds no ground; a
    // whole block up to six along its two centre lines. Each tuft is kept with `probability`.
    static std::vector<GrassTuft> Plan(Vector3 blockPosition, Quaternion blockRotation,
                                       std::optional<int> splitUpperCorner, float probability,
                                       const GroundRay& groundRay, const ToSystemSpace& toSystem, const Draws& draws);

    // Shrinks the particles from start (inclusive) to end (exclusive) that lie within 0.5 of the ball in
    // x and z: to 0.2 of startSize at 0.1 or nearer, rising to the full size at 0.5. Sizes only shrink.
    // Both positions are in the same space. True when a size changed.
    static bool Flatten(std::vector<Particle>& particles, int start, int end, Vector3 ball, float startSize);
};

}  // namespace qv
