#include "tools/atlasgen/AtlasPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv {

namespace {

struct Rgb {
    float r, g, b;
};

Rgb Hex(uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f};
}

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Shade(Rgb c, float f) { return {c.r * f, c.g * f, c.b * f}; }

uint32_t Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Hash01(int x, int y, int seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777215.0f; }

int Wrap(int v, int period) { return ((v % period) + period) % period; }

// Value noise on a lattice of `cells` steps across one period, repeating at the period.
float PeriodicNoise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    auto at = [&](int i, int j) { return Hash01(Wrap(i, cells), Wrap(j, cells), seed); };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Distance to the nearest and second nearest feature point of a repeating cellular pattern, and the
// id of the nearest: the flat facets of the rock.
struct Facet {
    float Nearest;
    float Second;
    uint32_t Id;
};

Facet PeriodicFacets(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    Facet best{1e9f, 1e9f, 0};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i;
            const int gy = cy + j;
            const int wx = Wrap(gx, cells);
            const int wy = Wrap(gy, cells);
            const float px = static_cast<float>(gx) + 0.15f + 0.7f * Hash01(wx, wy, seed);
            const float py = static_cast<float>(gy) + 0.15f + 0.7f * Hash01(wx, wy, seed + 1);
            const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < best.Nearest) {
                best.Second = best.Nearest;
                best.Nearest = d;
                best.Id = Hash(wx, wy, seed + 2);
            } else if (d < best.Second) {
                best.Second = d;
            }
        }
    return best;
}

constexpr float TWO_PI = 6.2831853f;

// Every look is a function of (u, v) in [0, 1) over the repeating part of the cell, v growing
// downwards in the image (towards the foot of a side).
Rgb Grass(float u, float v) {
    const Rgb base = Hex(0x63C24F);
    const float broad = PeriodicNoise(u, v, 4, 11) - 0.5f;
    const float fine = PeriodicNoise(u, v, 16, 12) - 0.5f;
    Rgb c = Shade(base, 1.0f + 0.10f * broad + 0.06f * fine);
    if (PeriodicNoise(u, v, 24, 13) > 0.78f) c = Mix(c, Hex(0x8BDB6A), 0.55f);
    return c;
}

Rgb CutGrass(float u, float v) {
    // Two mown stripes a block, so the green shows the familiar bands across the cells.
    const float stripe = 0.5f + 0.5f * std::cos(TWO_PI * u);
    const float soft = std::clamp((stripe - 0.5f) * 6.0f + 0.5f, 0.0f, 1.0f);
    Rgb c = Mix(Hex(0x7DD85C), Hex(0x93E370), soft);
    c = Shade(c, 1.0f + 0.04f * (PeriodicNoise(u, v, 12, 21) - 0.5f));
    return c;
}

Rgb LongGrass(float u, float v) {
    Rgb c = Shade(Hex(0x3F9A3C), 1.0f + 0.12f * (PeriodicNoise(u, v, 5, 31) - 0.5f));
    // Short upright blades: narrow columns of lighter and darker green.
    const int columns = 20;
    const float x = u * static_cast<float>(columns);
    const int column = static_cast<int>(std::floor(x));
    const float within = x - static_cast<float>(column);
    const float offset = Hash01(Wrap(column, columns), 0, 32);
    const float length = 0.10f + 0.10f * Hash01(Wrap(column, columns), 1, 32);
    const float phase = std::fmod(v + offset, 0.25f) / 0.25f;
    if (within > 0.3f && within < 0.65f && phase < length * 4.0f) {
        const float tip = 1.0f - phase / (length * 4.0f);
        c = Mix(c, Hash01(Wrap(column, columns), 2, 32) > 0.5f ? Hex(0x5DB84A) : Hex(0x2F7F31), 0.55f * tip + 0.2f);
    }
    return c;
}

Rgb Rock(float u, float v) {
    const Facet f = PeriodicFacets(u, v, 5, 41);
    const float tone = static_cast<float>(f.Id & 0xFF) / 255.0f;
    Rgb c = Mix(Hex(0x8E949E), Hex(0xBCC1C9), tone);
    // Facet edges read as creases.
    const float edge = std::clamp((f.Second - f.Nearest) * 6.0f, 0.0f, 1.0f);
    c = Shade(c, 0.80f + 0.20f * edge);
    c = Shade(c, 1.0f + 0.05f * (PeriodicNoise(u, v, 20, 42) - 0.5f));
    return c;
}

Rgb Dirt(float u, float v) {
    Rgb c = Shade(Hex(0xA87448), 1.0f + 0.12f * (PeriodicNoise(u, v, 6, 51) - 0.5f));
    const Facet pebbles = PeriodicFacets(u, v, 6, 52);
    if (pebbles.Nearest < 0.22f) {
        const bool light = (pebbles.Id & 1u) != 0;
        c = Mix(c, light ? Hex(0xC99A6B) : Hex(0x7E5434), 0.7f);
    }
    return c;
}

Rgb Sand(float u, float v) {
    Rgb c = Hex(0xF3D892);
    // Wind ripples: gentle waves across the bunker.
    const float ripple = std::sin(TWO_PI * (3.0f * v + 0.6f * std::sin(TWO_PI * u)));
    c = Shade(c, 1.0f + 0.035f * ripple);
    c = Shade(c, 1.0f + 0.06f * (PeriodicNoise(u, v, 20, 61) - 0.5f));
    if (Hash01(static_cast<int>(u * 60.0f), static_cast<int>(v * 60.0f), 62) > 0.97f) c = Mix(c, Hex(0xFFF1C4), 0.6f);
    return c;
}

Rgb Water(float u, float v) {
    Rgb c = Mix(Hex(0x3AA8E2), Hex(0x4FC0F0), PeriodicNoise(u, v, 3, 71));
    const float wave = std::sin(TWO_PI * (2.0f * v + 0.5f * PeriodicNoise(u, v, 4, 72)));
    if (wave > 0.93f) c = Mix(c, Hex(0xDDF4FF), 0.6f);
    return c;
}

Rgb OutOfBounds(float u, float v) {
    Rgb c = Shade(Hex(0x2E6E3C), 1.0f + 0.10f * (PeriodicNoise(u, v, 5, 81) - 0.5f));
    // Diagonal hatching marks ground that is not in play.
    const float hatch = std::fmod(u + v, 0.25f) / 0.25f;
    if (hatch < 0.18f) c = Shade(c, 0.82f);
    return c;
}

Rgb Edge(float u, float v) {
    // The side of a block, top (v = 0) to foot: a grass lip with a ragged hem, then bands of earth
    // that darken towards the foot.
    const float hem = 0.13f + 0.035f * std::sin(TWO_PI * 3.0f * u) + 0.025f * (PeriodicNoise(u, 0.0f, 8, 91) - 0.5f);
    if (v < hem) {
        Rgb lip = Grass(u, v);
        if (v > hem - 0.03f) lip = Shade(lip, 0.85f);
        return lip;
    }
    const Rgb bands[] = {Hex(0x9C6A45), Hex(0x8A5B3A), Hex(0x7A4F33), Hex(0x6B442D)};
    const float wobble = 0.03f * std::sin(TWO_PI * (2.0f * u + 0.3f));
    const float depth = std::clamp((v - hem) / (1.0f - hem) + wobble, 0.0f, 0.999f);
    const int band = static_cast<int>(depth * 4.0f);
    Rgb c = bands[band];
    c = Shade(c, 1.0f + 0.08f * (PeriodicNoise(u, v, 10, 92) - 0.5f));
    const Facet stones = PeriodicFacets(u, v, 5, 93);
    if (stones.Nearest < 0.15f) c = Mix(c, Hex(0xB08868), 0.5f);
    return c;
}

Rgb Unused(float u, float v) { return Shade(Hex(0xE4E8EC), 1.0f + 0.02f * (PeriodicNoise(u, v, 4, 99) - 0.5f)); }

Rgb PaintCell(int cell, float u, float v) {
    switch (cell) {
        case AtlasPainter::EdgeCell: return Edge(u, v);
        case AtlasPainter::GrassCell: return Grass(u, v);
        case AtlasPainter::CutGrassCell: return CutGrass(u, v);
        case AtlasPainter::LongGrassCell: return LongGrass(u, v);
        case AtlasPainter::RockCell: return Rock(u, v);
        case AtlasPainter::DirtCell: return Dirt(u, v);
        case AtlasPainter::SandCell: return Sand(u, v);
        case AtlasPainter::WaterCell: return Water(u, v);
        case AtlasPainter::OutOfBoundsCell: return OutOfBounds(u, v);
        default: return Unused(u, v);
    }
}

uint8_t ToByte(float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::vector<uint8_t> AtlasPainter::Paint(int size) {
    const int cell = size / CELLS_PER_ROW;
    // A block shows the cell less two pixels on each side; the pattern repeats over that part and
    // carries on into the border so that filtering at the edge sees the same colours.
    const int inset = 2;
    const int shown = std::max(1, cell - 2 * inset);
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4u, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int index = (y / cell) * CELLS_PER_ROW + x / cell;
            const int px = x % cell - inset;
            const int py = y % cell - inset;
            const float u = (static_cast<float>(Wrap(px, shown)) + 0.5f) / static_cast<float>(shown);
            float v = (static_cast<float>(Wrap(py, shown)) + 0.5f) / static_cast<float>(shown);
            // A side does not repeat downwards: its top border keeps the lip, its foot border the earth.
            if (index == EdgeCell) v = std::clamp((static_cast<float>(py) + 0.5f) / static_cast<float>(shown), 0.0f, 0.999f);
            const Rgb c = PaintCell(index, u, v);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4u];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = 255;
        }
    return pixels;
}

}  // namespace qv
