/*
 * Plans grass tufts for a block and shrinks grass particles near the ball, with no scene access of
 * its own. Plan casts rays through the supplied callback, converts the hits to the grass system's
 * space and returns the tufts. Flatten later edits the emitted particles in place. Randomness
 * comes in through Draws, so the order of draws decides the layout for a given random sequence.
 */
#include "world/GrassTufts.h"

#include <algorithm>
#include <cmath>

#include "foundation/MathHelper.h"

namespace qv {

namespace {
constexpr float TUFT_LIFT = 0.5f;
constexpr float FLATTEN_RADIUS = 0.5f;

Vector3 BackTurned(float degrees) { return Quaternion::AngleAxis(degrees, Vector3::Up()) * Vector3::Back(); }
}  // namespace

std::vector<GrassTuft> GrassTufts::Plan(Vector3 blockPosition, Quaternion blockRotation,
                                        std::optional<int> splitUpperCorner, float probability,
                                        const GroundRay& groundRay, const ToSystemSpace& toSystem,
                                        const Draws& draws) {
    std::vector<GrassTuft> tufts;
    // Rays start 20 above the block and are 20 long, so they reach down to the block's own height
    // and no further.
    const Vector3 rayBase = blockPosition + Vector3(0.0f, 20.0f, 0.0f);
    const Vector3 lift(0.0f, TUFT_LIFT, 0.0f);

    if (splitUpperCorner) {
        // Each corner step turns the diagonal by a quarter: corner 0 gives 45 degrees, 1 gives
        // -45, 2 gives -135.
        const float a = 45.0f - 90.0f * static_cast<float>(*splitUpperCorner);
        const Vector3 centre = rayBase + blockRotation * Vector3(0.5f, 0.0f, 0.5f);
        const std::optional<Vector3> ground = groundRay(centre + BackTurned(a) * 0.15f);
        if (!ground) return tufts;
        const Vector3 first = toSystem(*ground + lift);
        // Drawn even if the tuft is then dropped, so the later draws keep their place in the
        // sequence. The upper end is exclusive: -10 to 9 degrees.
        const float pitch = static_cast<float>(draws.Range(-10, 10));
        if (draws.Value() <= probability) tufts.push_back({first, Vector3(pitch, a, 0.0f), 1.0f, true});
        const Vector3 dirA = BackTurned(a + 45.0f);
        const Vector3 dirB = BackTurned(a - 45.0f);
        const Vector3 down(0.0f, 0.2f, 0.0f);
        // The two side tufts are placed relative to the first one's ground point, without rays of
        // their own, and are placed even when the first was not kept.
        if (draws.Value() <= probability)
            tufts.push_back({first - dirA * 0.02f + dirB * 0.2f - down, Vector3(0.0f, 0.0f, 0.0f), 0.75f, false});
        if (draws.Value() <= probability)
            tufts.push_back({first - dirB * 0.02f + dirA * 0.2f - down, Vector3(0.0f, 90.0f, 0.0f), 0.75f, false});
        return tufts;
    }

    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 3; ++k) {
            // Gives 0.17, 0.5 and 0.83 across the block. At k = 1 both rows hit the centre, where
            // their yaws differ by roughly 90 degrees and the tufts cross.
            const float f = 0.17f + 0.33f * static_cast<float>(k);
            const Vector3 offset = row == 0 ? Vector3(f, 0.0f, 0.5f) : Vector3(0.5f, 0.0f, f);
            // Drawn before the ray, so a rejected tuft costs one draw and no ray cast.
            if (draws.Value() > probability) continue;
            const std::optional<Vector3> ground = groundRay(rayBase + blockRotation * offset);
            if (!ground) continue;
            const float v = draws.Value();
            const float pitch = static_cast<float>(draws.Range(-10, 10));
            const float yaw = row == 0 ? static_cast<float>(draws.Range(80, 100)) : static_cast<float>(draws.Range(-10, 10));
            tufts.push_back({toSystem(*ground + lift), Vector3(pitch, (v > 0.5f ? 180.0f : 0.0f) + yaw, 0.0f), 1.0f,
                             k != 1});
        }
    }
    return tufts;
}

bool GrassTufts::Flatten(std::vector<Particle>& particles, int start, int end, Vector3 ball, float startSize) {
    // The range is clamped to the vector, so a stale or oversized range touches no memory outside
    // it.
    const int first = std::max(start, 0);
    const int last = std::min(end, static_cast<int>(particles.size()));
    bool changed = false;
    for (int i = first; i < last; ++i) {
        Particle& particle = particles[static_cast<size_t>(i)];
        const float dx = ball.x - particle.Position.x;
        const float dz = ball.z - particle.Position.z;
        const float d2 = dx * dx + dz * dz;
        // Compares squares to avoid a root for distant particles. A particle exactly 0.5 away
        // along x gives 0.25 and is skipped.
        if (d2 >= FLATTEN_RADIUS * FLATTEN_RADIUS) continue;
        const float size = MathHelper::MapValueOntoRange(std::sqrt(d2), 0.1f, FLATTEN_RADIUS, 0.2f, 1.0f) * startSize;
        if (particle.StartSize > size) {
            particle.StartSize = size;
            changed = true;
        }
    }
    return changed;
}

}  // namespace qv
