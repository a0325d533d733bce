/*
 * Turns a point in space into one repeatable noise value by summing the shares of the four corners
 * of the simplex around it. GetNoise skews the point onto a cubic grid with fastfloor, picks the
 * tetrahedron, hashes each corner through perm to an entry of grad3, and lets Contribution weigh
 * that gradient by distance. The tables are constants and no call changes any state, so the result
 * depends on the coordinates alone and calls may come in any order.
 */
#include "foundation/PerlinNoise.h"

#include <cmath>
#include <limits>

namespace qv {

namespace {

constexpr std::array<int, 512> Twice(const std::array<int, 256>& table) {
    std::array<int, 512> twice{};
    for (int i = 0; i < 512; ++i) twice[i] = table[i & 255];
    return twice;
}

constexpr std::array<int, 256> PERMUTATION = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// One corner's share: (0.6 - r^2)^4 times the gradient's ramp, nothing outside the radius.
double Contribution(const PerlinNoise::Gradient& g, double x, double y, double z) {
    // The share ends at a distance of sqrt(0.6), about 0.775. Past it t is negative, and without
    // the early return the fourth power would turn it positive again, so that far corners would
    // count more and more.
    double t = 0.6 - x * x - y * y - z * z;
    if (t < 0.0) return 0.0;
    t *= t;
    return t * t * PerlinNoise::dot(g, x, y, z);
}

}  // namespace

// The order is part of the result, because a corner picks its gradient by position, as perm value
// % 12. Swapping two rows changes generated terrain.
const std::array<PerlinNoise::Gradient, 12> PerlinNoise::grad3 = {{{1, 1, 0},
                                                                   {-1, 1, 0},
                                                                   {1, -1, 0},
                                                                   {-1, -1, 0},
                                                                   {1, 0, 1},
                                                                   {-1, 0, 1},
                                                                   {1, 0, -1},
                                                                   {-1, 0, -1},
                                                                   {0, 1, 1},
                                                                   {0, -1, 1},
                                                                   {0, 1, -1},
                                                                   {0, -1, -1}}};
const std::array<int, 256> PerlinNoise::p = PERMUTATION;
const std::array<int, 512> PerlinNoise::perm = Twice(PERMUTATION);

int PerlinNoise::fastfloor(double x) {
    if (std::isnan(x)) return 0;
    // The limits are tested before the casts below, since converting a double outside the int
    // range is undefined.
    if (x >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // 2.7 gives 2, -2.3 gives -3, and -2.0 gives -3 as well. The subtraction cannot overflow,
    // because x is above the int minimum here and truncates to at least one more than it.
    return x > 0 ? static_cast<int>(x) : static_cast<int>(x) - 1;
}

double PerlinNoise::dot(const Gradient& g, double x, double y, double z) { return g[0] * x + g[1] * y + g[2] * z; }

float PerlinNoise::GetNoise(double xin, double yin, double zin) {
    if (!std::isfinite(xin) || !std::isfinite(yin) || !std::isfinite(zin)) return 0.5f;

    // Skew the input to find the cell of the simplex grid.
    const double s = (xin + yin + zin) * F3;
    const int i = fastfloor(xin + s);
    const int j = fastfloor(yin + s);
    const int k = fastfloor(zin + s);
    // In double, so that cells near the int limits cannot overflow the sum.
    const double t = (static_cast<double>(i) + j + k) * G3;
    // i - t, j - t and k - t are the cell's origin taken back to input space, so x0, y0 and z0 are
    // the offsets from the first corner. Input (0, 0, 0) lands in cell (-1, -1, -1) with t = -0.5
    // and offsets of 0.5 each.
    const double x0 = xin - (i - t);
    const double y0 = yin - (j - t);
    const double z0 = zin - (k - t);

    // Which of the six tetrahedra of the cube the point lies in gives the second and third corners.
    int i1, j1, k1, i2, j2, k2;
    // The path from the first corner to the opposite one steps along the axis with the largest
    // offset first, then the next largest. Offsets (0.3, 0.2, 0.1) give (1, 0, 0) and then (1, 1,
    // 0).
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }

    // Each unit step to a further corner takes 1 off its own axis and adds G3 to all three, hence
    // one, two and three times G3.
    const double x1 = x0 - i1 + G3;
    const double y1 = y0 - j1 + G3;
    const double z1 = z0 - k1 + G3;
    const double x2 = x0 - i2 + 2.0 * G3;
    const double y2 = y0 - j2 + 2.0 * G3;
    const double z2 = z0 - k2 + 2.0 * G3;
    const double x3 = x0 - 1.0 + 3.0 * G3;
    const double y3 = y0 - 1.0 + 3.0 * G3;
    const double z3 = z0 - 1.0 + 3.0 * G3;

    // The mask also brings negative cells into 0..255: -1 becomes 255. The hash therefore repeats
    // every 256 cells along each axis.
    const int ii = i & 255;
    const int jj = j & 255;
    const int kk = k & 255;
    // The largest index is 255 + 1 + 255 = 511, the last entry of perm.
    const int gi0 = perm[ii + perm[jj + perm[kk]]] % 12;
    const int gi1 = perm[ii + i1 + perm[jj + j1 + perm[kk + k1]]] % 12;
    const int gi2 = perm[ii + i2 + perm[jj + j2 + perm[kk + k2]]] % 12;
    const int gi3 = perm[ii + 1 + perm[jj + 1 + perm[kk + 1]]] % 12;

    const double n0 = Contribution(grad3[gi0], x0, y0, z0);
    const double n1 = Contribution(grad3[gi1], x1, y1, z1);
    const double n2 = Contribution(grad3[gi2], x2, y2, z2);
    const double n3 = Contribution(grad3[gi3], x3, y3, z3);
    const float sum = static_cast<float>(n0 + n1 + n2 + n3);
    // A sum of 0 gives 0.5, and sums of -1/32 and 1/32 give 0 and 1.
    return (32.0f * sum + 1.0f) * 0.5f;
}

}  // namespace qv
