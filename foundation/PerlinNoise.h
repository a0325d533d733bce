#pragma once

#include <array>

namespace qv {

// Three-dimensional simplex noise in [0, 1] for the designers' terrain generation, which samples it
// with the terrain's seed number as the third coordinate. The published reference algorithm in double
// precision, including its tables, so that generated terrain matches what the designers saw.
class PerlinNoise {
public:
    using Gradient = std::array<int, 3>;

    // The twelve edge directions of a cube.
    static const std::array<Gradient, 12> grad3;
    // Ken Perlin's reference permutation of 0..255.
    static const std::array<int, 256> p;
    // p twice, so that corner lookups never wrap.
    static const std::array<int, 512> perm;
    static constexpr double F3 = 1.0 / 3.0;  // skews space onto the simplex grid
    static constexpr double G3 = 1.0 / 6.0;  // and back

    // 0.5 at every lattice corner; non-finite input gives 0.5 as well.
    static float GetNoise(double x, double y, double z);

    // Truncates and steps down for x <= 0, as the reference does: 0 and negative whole numbers come out
    // one below their floor. Saturates outside the int range; NaN gives 0.
    static int fastfloor(double x);
    static double dot(const Gradient& g, double x, double y, double z);
};

}  // namespace qv
