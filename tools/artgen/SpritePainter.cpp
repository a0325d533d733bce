/*
 * Paints user interface and world sprites from plain geometry. A Shape is a test that says whether
 * a point, in pixels with y growing downwards, lies inside; small combinators join, cut and
 * intersect such tests. Fill samples a shape over the pixel grid and blends one colour onto the
 * image, so each sprite is a stack of Fill calls in which later layers cover earlier ones.
 * Measures are mostly shares of the picture's size, which lets one drawing serve many resolutions.
 * SoftShadow alone skips shapes and computes its pixels directly.
 */
#include "tools/artgen/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace qv::artgen {

namespace {

constexpr float PI = 3.14159265358979f;
// Samples along each side of an edge pixel: 4 x 4 = 16 points, so coverage comes in steps of 1/16.
constexpr int SAMPLES = 4;

const Rgba WHITE{1, 1, 1, 1};
const Rgba SHADOW{0, 0, 0, 0.22f};

// Darkens or lightens a colour and leaves its alpha alone. The cap at 1 matters only for factors
// above 1.
Rgba Scale(Rgba c, float f) { return {std::min(1.0f, c.R * f), std::min(1.0f, c.G * f), std::min(1.0f, c.B * f), c.A}; }

// The operands are captured by copy, so the result may outlive them and can itself be an operand;
// the gear in Icon is built up that way.
Shape Union(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) || b(x, y); };
}
Shape Minus(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) && !b(x, y); };
}
Shape Both(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) && b(x, y); };
}
// A bar of `width` from (x0, y0) to (x1, y1).
Shape Bar(float x0, float y0, float x1, float y1, float width) {
    // The two ends must differ, because the direction is divided by its length.
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The normal, scaled to half the width, is added on one side and subtracted on the other. From
    // (0, 0) to (10, 0) with width 2 it is (0, 1), giving corners at y = 1 and y = -1. The ends
    // are cut square at the end points.
    const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
    return SpritePainter::Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}});
}

// The badge every icon sits on: a coloured disc with a darker rim and a shadow below.
void Badge(Image& image, Rgba colour) {
    const float s = static_cast<float>(image.Width);
    SpritePainter::Fill(image, SpritePainter::Circle(s * 0.5f, s * 0.53f, s * 0.46f), SHADOW);
    SpritePainter::Fill(image, SpritePainter::Circle(s * 0.5f, s * 0.5f, s * 0.46f), Scale(colour, 0.78f));
    // The face is smaller than the rim disc and sits a little higher, so the rim looks thicker
    // below: 0.02 of the size shows at the top (0.04 to 0.06) and 0.06 at the bottom (0.90 to
    // 0.96).
    SpritePainter::Fill(image, SpritePainter::Circle(s * 0.5f, s * 0.48f, s * 0.42f), colour);
    SpritePainter::Fill(image, Both(SpritePainter::Circle(s * 0.5f, s * 0.48f, s * 0.42f),
                                    [s](float, float y) { return y < s * 0.4f; }),
                        Rgba{1, 1, 1, 0.12f});
}

Shape Speaker(float s) {
    return Union(SpritePainter::RoundedRect(s * 0.26f, s * 0.4f, s * 0.38f, s * 0.58f, s * 0.02f),
                 SpritePainter::Polygon({{s * 0.34f, s * 0.4f}, {s * 0.5f, s * 0.28f}, {s * 0.5f, s * 0.7f}, {s * 0.34f, s * 0.58f}}));
}

}  // namespace

Rgba Image::At(int x, int y) const {
    // Pixels are stored row by row, four bytes each in the order R, G, B, A. The coordinates are
    // not checked, so the caller has to clip them first, as Fill does.
    const size_t i = static_cast<size_t>((y * Width + x) * 4);
    return {Pixels[i] / 255.0f, Pixels[i + 1] / 255.0f, Pixels[i + 2] / 255.0f, Pixels[i + 3] / 255.0f};
}

void SpritePainter::Fill(Image& image, const Shape& shape, Rgba colour) {
    Fill(image, shape, colour, 0, 0, image.Width, image.Height);
}

// The rectangle only limits which pixels are visited; x1 and y1 are exclusive, and a shape
// reaching beyond it is cut off. It is clipped to the image, so one that lies wholly outside gives
// empty loops and draws nothing.
void SpritePainter::Fill(Image& image, const Shape& shape, Rgba colour, int x0, int y0, int x1, int y1) {
    for (int y = std::max(0, y0); y < std::min(image.Height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.Width, x1); ++x) {
            // Corners and centre first: a pixel they agree on lies wholly in or out of the shape (every
            // shape here is many pixels across), and only edge pixels pay for the full sampling.
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Each test counts as 0 or 1, so the sum runs from 0 (skip the pixel) to 5 (full
            // coverage); 1 to 4 mean that an edge crosses the pixel.
            const int probes = shape(fx, fy) + shape(fx + 1, fy) + shape(fx, fy + 1) + shape(fx + 1, fy + 1) +
                               shape(fx + 0.5f, fy + 0.5f);
            int hits = probes == 5 ? SAMPLES * SAMPLES : 0;
            if (probes > 0 && probes < 5)
                for (int sy = 0; sy < SAMPLES; ++sy)
                    for (int sx = 0; sx < SAMPLES; ++sx)
                        if (shape(fx + (static_cast<float>(sx) + 0.5f) / SAMPLES, fy + (static_cast<float>(sy) + 0.5f) / SAMPLES))
                            ++hits;
            if (hits == 0) continue;
            // Coverage scales the colour's own alpha: white with 8 of 16 samples inside is laid on
            // at 0.5.
            const float a = colour.A * static_cast<float>(hits) / (SAMPLES * SAMPLES);
            const Rgba under = image.At(x, y);
            // "Over" with straight alpha, so that sprites drawn on clear keep clean edges.
            const float outA = a + under.A * (1.0f - a);
            // Averages the two colours by the alpha each contributes, then divides by the
            // resulting alpha. Half-covered white on a clear pixel gives (1 x 0.5 + 0) / 0.5 = 1,
            // so it stays white at alpha 0.5 instead of turning grey. The test for zero avoids 0 /
            // 0 when both layers are clear.
            const auto mix = [&](float top, float bottom) {
                return outA > 0.0f ? (top * a + bottom * under.A * (1.0f - a)) / outA : 0.0f;
            };
            const float channels[4] = {mix(colour.R, under.R), mix(colour.G, under.G), mix(colour.B, under.B), outA};
            const size_t i = static_cast<size_t>((y * image.Width + x) * 4);
            for (int c = 0; c < 4; ++c)
                image.Pixels[i + static_cast<size_t>(c)] =
                    static_cast<uint8_t>(std::lround(std::clamp(channels[c], 0.0f, 1.0f) * 255.0f));
        }
    }
}

Shape SpritePainter::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape SpritePainter::Ring(float cx, float cy, float inner, float outer) {
    return Minus(Circle(cx, cy, outer), Circle(cx, cy, inner));
}

Shape SpritePainter::RoundedRect(float x0, float y0, float x1, float y1, float radius) {
    // qx and qy tell how far the point lies beyond the rectangle shrunk by the radius, and both
    // are above zero only in the corners. For a box from 0 to 10 with radius 2, (1, 1) gives 1 + 1
    // = 2 <= 4 and is inside, while (0.2, 0.2) gives 6.48 and is outside.
    return [=](float x, float y) {
        const float qx = std::max(std::max(x0 + radius - x, x - (x1 - radius)), 0.0f);
        const float qy = std::max(std::max(y0 + radius - y, y - (y1 - radius)), 0.0f);
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && qx * qx + qy * qy <= radius * radius;
    };
}

// Even-odd test: a ray to the right flips the answer at each edge it crosses, so the direction in
// which the points are listed does not matter, but areas that a self-crossing outline covers twice
// count as outside.
Shape SpritePainter::Polygon(std::vector<std::pair<float, float>> points) {
    return [points = std::move(points)](float x, float y) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // The first condition picks edges that straddle the ray's height. It also keeps level
            // edges out, whose yj - yi would be a division by zero, and counts a corner shared by
            // two edges on one side only.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

Shape SpritePainter::Star(float cx, float cy, float outer, float inner) {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36° apart, alternately on the outer and inner radius. The start at -90° is
        // straight up because y grows downwards, so the first tip is at (cx, cy - outer).
        const float a = -PI * 0.5f + PI * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    return Polygon(std::move(points));
}

Image SpritePainter::Button(int width, int height, Rgba face) {
    Image image(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float r = h * 0.32f;
    Fill(image, RoundedRect(w * 0.02f, h * 0.1f, w * 0.98f, h * 0.98f, r), SHADOW);
    Fill(image, RoundedRect(w * 0.02f, h * 0.04f, w * 0.98f, h * 0.92f, r), Scale(face, 0.72f));
    // The face ends higher than the darker shape under it, which leaves a visible lip: at a height
    // of 100 the face stops at 84, the lip at 92 and the shadow at 98.
    Fill(image, RoundedRect(w * 0.02f, h * 0.04f, w * 0.98f, h * 0.84f, r), face);
    Fill(image, Both(RoundedRect(w * 0.05f, h * 0.08f, w * 0.95f, h * 0.8f, r * 0.85f),
                     [h](float, float y) { return y < h * 0.42f; }),
         Rgba{1, 1, 1, 0.18f});
    return image;
}

Image SpritePainter::StarSprite(int size, bool earned) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float c = s * 0.5f;
    if (earned) {
        Fill(image, Star(c, c + s * 0.04f, s * 0.47f, s * 0.2f), SHADOW);
        Fill(image, Star(c, c, s * 0.47f, s * 0.2f), Rgba{0.86f, 0.52f, 0.08f, 1});
        Fill(image, Star(c, c + s * 0.01f, s * 0.39f, s * 0.165f), Rgba{1.0f, 0.80f, 0.18f, 1});
        Fill(image, Both(Star(c, c + s * 0.01f, s * 0.39f, s * 0.165f), [c](float, float y) { return y < c; }),
             Rgba{1, 1, 0.8f, 0.35f});
    } else {
        // The rim is cut out as an outline rather than filled whole, because the middle is painted
        // at alpha 0.6: over a solid grey star it would come out opaque instead of letting the
        // background show through.
        Fill(image, Minus(Star(c, c, s * 0.47f, s * 0.2f), Star(c, c + s * 0.01f, s * 0.37f, s * 0.155f)),
             Rgba{0.55f, 0.58f, 0.62f, 1});
        Fill(image, Star(c, c + s * 0.01f, s * 0.37f, s * 0.155f), Rgba{0.8f, 0.83f, 0.86f, 0.6f});
    }
    return image;
}

Image SpritePainter::Lock(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Rgba metal{0.72f, 0.74f, 0.78f, 1};
    const Rgba body{0.98f, 0.74f, 0.2f, 1};
    Fill(image, RoundedRect(s * 0.2f, s * 0.48f, s * 0.8f, s * 0.96f, s * 0.08f), SHADOW);
    // The upper part of a ring forms the bow of the shackle. Its band spans 0.26 to 0.36 and 0.64
    // to 0.74 of the width at its centre line, exactly where the two straight legs go.
    Fill(image, Both(Ring(s * 0.5f, s * 0.42f, s * 0.14f, s * 0.24f), [s](float, float y) { return y < s * 0.5f; }),
         Scale(metal, 0.8f));
    Fill(image, RoundedRect(s * 0.26f, s * 0.34f, s * 0.36f, s * 0.52f, s * 0.01f), Scale(metal, 0.8f));
    Fill(image, RoundedRect(s * 0.64f, s * 0.34f, s * 0.74f, s * 0.52f, s * 0.01f), Scale(metal, 0.8f));
    // Painted after the shackle, so that the body hides the lower ends of the legs, which reach to
    // 0.52 while the body begins at 0.44.
    Fill(image, RoundedRect(s * 0.2f, s * 0.44f, s * 0.8f, s * 0.92f, s * 0.08f), Scale(body, 0.8f));
    Fill(image, RoundedRect(s * 0.2f, s * 0.44f, s * 0.8f, s * 0.86f, s * 0.08f), body);
    Fill(image, Union(Circle(s * 0.5f, s * 0.6f, s * 0.06f), Polygon({{s * 0.47f, s * 0.6f}, {s * 0.53f, s * 0.6f},
                                                                      {s * 0.55f, s * 0.76f}, {s * 0.45f, s * 0.76f}})),
         Rgba{0.45f, 0.3f, 0.08f, 1});
    return image;
}

const std::vector<std::string>& SpritePainter::IconNames() {
    // Each name has its own branch in Icon, matched by exact spelling; a name added here alone
    // would yield an empty badge.
    static const std::vector<std::string> names = {"play",  "pause", "retry", "home",    "settings", "back",
                                                   "sound", "mute",  "clock", "flag", "players",  "map"};
    return names;
}

Image SpritePainter::Icon(const std::string& name, int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float c = s * 0.5f, cy = s * 0.48f;
    Rgba badge{0.2f, 0.62f, 0.95f, 1};
    if (name == "play") badge = {0.3f, 0.78f, 0.32f, 1};
    if (name == "retry" || name == "clock") badge = {0.98f, 0.6f, 0.16f, 1};
    if (name == "mute") badge = {0.62f, 0.64f, 0.7f, 1};
    if (name == "flag") badge = {0.9f, 0.3f, 0.28f, 1};
    Badge(image, badge);
    // The glyph starts as a shape that contains nothing, so an unknown name still gives a valid
    // picture: the badge in its default colour without a symbol.
    Shape glyph = [](float, float) { return false; };
    if (name == "play") {
        glyph = Polygon({{s * 0.4f, s * 0.3f}, {s * 0.7f, cy}, {s * 0.4f, s * 0.66f}});
    } else if (name == "pause") {
        glyph = Union(RoundedRect(s * 0.35f, s * 0.3f, s * 0.45f, s * 0.66f, s * 0.03f),
                      RoundedRect(s * 0.55f, s * 0.3f, s * 0.65f, s * 0.66f, s * 0.03f));
    } else if (name == "retry") {
        const Shape ring = Ring(c, cy, s * 0.14f, s * 0.22f);
        // With y growing downwards this is the upper right quarter. Removing it opens the ring at
        // the top, where the triangle added next becomes the arrow head, its tip at the height of
        // the ring's middle radius.
        const Shape gap = [c, cy](float x, float y) { return x > c && y < cy; };
        glyph = Union(Minus(ring, gap), Polygon({{c - s * 0.02f, s * 0.17f}, {c + s * 0.14f, s * 0.3f}, {c - s * 0.02f, s * 0.39f}}));
    } else if (name == "home") {
        // The door is cut down to 0.71, just past the wall's bottom at 0.7, so that no thin strip
        // of wall is left under it.
        glyph = Minus(Union(Polygon({{c, s * 0.24f}, {s * 0.75f, s * 0.47f}, {s * 0.25f, s * 0.47f}}),
                            RoundedRect(s * 0.32f, s * 0.44f, s * 0.68f, s * 0.7f, s * 0.02f)),
                      RoundedRect(s * 0.45f, s * 0.54f, s * 0.55f, s * 0.71f, s * 0.02f));
    } else if (name == "settings") {
        Shape teeth = Circle(c, cy, s * 0.19f);
        for (int i = 0; i < 8; ++i) {
            const float a = PI * static_cast<float>(i) / 4.0f;
            // The teeth start at 0.1, well inside the disc of radius 0.19, so no gap can open
            // between disc and tooth. The centre hole is cut after the loop, from disc and teeth
            // together.
            teeth = Union(teeth, Bar(c + std::cos(a) * s * 0.1f, cy + std::sin(a) * s * 0.1f, c + std::cos(a) * s * 0.25f,
                                     cy + std::sin(a) * s * 0.25f, s * 0.09f));
        }
        glyph = Minus(teeth, Circle(c, cy, s * 0.08f));
    } else if (name == "back") {
        glyph = Union(Polygon({{s * 0.26f, cy}, {s * 0.46f, s * 0.3f}, {s * 0.46f, s * 0.66f}}),
                      RoundedRect(s * 0.42f, cy - s * 0.06f, s * 0.72f, cy + s * 0.06f, s * 0.03f));
    } else if (name == "sound" || name == "mute") {
        glyph = Speaker(s);
        if (name == "sound") {
            // Keeps only the part of the two rings to the right of the speaker, which turns them
            // into sound waves.
            const Shape right = [s](float x, float) { return x > s * 0.55f; };
            glyph = Union(glyph, Both(Ring(s * 0.47f, cy, s * 0.13f, s * 0.18f), right));
            glyph = Union(glyph, Both(Ring(s * 0.47f, cy, s * 0.22f, s * 0.27f), right));
        } else {
            glyph = Union(glyph, Union(Bar(s * 0.56f, s * 0.38f, s * 0.74f, s * 0.58f, s * 0.06f),
                                       Bar(s * 0.56f, s * 0.58f, s * 0.74f, s * 0.38f, s * 0.06f)));
        }
    } else if (name == "clock") {
        glyph = Union(Ring(c, cy, s * 0.2f, s * 0.26f),
                      Union(Bar(c, cy, c, cy - s * 0.15f, s * 0.05f), Bar(c, cy, c + s * 0.11f, cy, s * 0.05f)));
    } else if (name == "flag") {
        glyph = Union(RoundedRect(s * 0.36f, s * 0.24f, s * 0.41f, s * 0.72f, s * 0.02f),
                      Polygon({{s * 0.41f, s * 0.25f}, {s * 0.7f, s * 0.36f}, {s * 0.41f, s * 0.48f}}));
    } else if (name == "players") {
        // Two heads, and below them two circles cut off at 0.64, of which only the caps from 0.51
        // down remain as shoulders.
        glyph = Union(Union(Circle(s * 0.39f, s * 0.36f, s * 0.08f), Circle(s * 0.61f, s * 0.36f, s * 0.08f)),
                      Union(Both(Circle(s * 0.39f, s * 0.66f, s * 0.15f), [s](float, float y) { return y < s * 0.64f; }),
                            Both(Circle(s * 0.61f, s * 0.66f, s * 0.15f), [s](float, float y) { return y < s * 0.64f; })));
    } else if (name == "map") {
        // The outline zigzags at 0.41 and 0.59 of the width, and thin bars are cut out at those
        // same places, so the badge shows through as fold lines.
        glyph = Minus(Polygon({{s * 0.26f, s * 0.32f}, {s * 0.41f, s * 0.26f}, {s * 0.59f, s * 0.32f}, {s * 0.74f, s * 0.26f},
                               {s * 0.74f, s * 0.64f}, {s * 0.59f, s * 0.7f}, {s * 0.41f, s * 0.64f}, {s * 0.26f, s * 0.7f}}),
                      Union(Bar(s * 0.41f, s * 0.3f, s * 0.41f, s * 0.66f, s * 0.025f),
                            Bar(s * 0.59f, s * 0.34f, s * 0.59f, s * 0.7f, s * 0.025f)));
    }
    // Sampling the glyph higher up moves its picture down, by 1.5 pixels at size 100. The shadow
    // has to be drawn before the white glyph, which then leaves only its lower edge visible.
    Fill(image, [&](float x, float y) { return glyph(x, y - s * 0.015f); }, Rgba{0, 0, 0, 0.18f});
    Fill(image, glyph, WHITE);
    return image;
}

const std::vector<std::string>& SpritePainter::Languages() {
    // These are the exact names LanguageEmblem compares with; another name would get the shadow,
    // gloss and rim but no flag.
    static const std::vector<std::string> names = {"English", "French", "German", "Spanish", "Japanese", "ChineseSimplified"};
    return names;
}

Image SpritePainter::LanguageEmblem(const std::string& language, int width, int height) {
    Image image(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float x0 = w * 0.04f, y0 = h * 0.05f, x1 = w * 0.96f, y1 = h * 0.9f;
    const float r = h * 0.14f;
    const Shape card = RoundedRect(x0, y0, x1, y1, r);
    // Paints a stripe between two shares of the card, clipped to its rounded corners. With
    // `across` the share is measured from top to bottom, giving level stripes; without it from
    // left to right, giving upright ones.
    const auto band = [&](float from, float to, bool across, Rgba colour) {
        Fill(image, Both(card, [=](float x, float y) {
                 const float t = across ? (y - y0) / (y1 - y0) : (x - x0) / (x1 - x0);
                 // The upper end is excluded, so adjoining stripes never both claim a point. The
                 // last stripe of a flag therefore runs to 1.01: at the card's far edge t is 1,
                 // which a limit of 1 would leave out.
                 return t >= from && t < to;
             }),
             colour);
    };
    Fill(image, RoundedRect(x0, y0 + h * 0.05f, x1, y1 + h * 0.05f, r), SHADOW);
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    if (language == "English") {
        Fill(image, card, Rgba{0.1f, 0.25f, 0.6f, 1});
        Fill(image, Both(card, Union(Bar(x0, y0, x1, y1, h * 0.16f), Bar(x0, y1, x1, y0, h * 0.16f))), WHITE);
        Fill(image, Both(card, Union(Bar(x0, y0, x1, y1, h * 0.06f), Bar(x0, y1, x1, y0, h * 0.06f))),
             Rgba{0.82f, 0.12f, 0.18f, 1});
        // The upright cross comes after both diagonals and covers them in the middle; within each
        // pair the wide white bars go first and leave a white border around the narrower red ones.
        Fill(image, Both(card, Union(Bar(cx, y0, cx, y1, h * 0.26f), Bar(x0, cy, x1, cy, h * 0.26f))), WHITE);
        Fill(image, Both(card, Union(Bar(cx, y0, cx, y1, h * 0.15f), Bar(x0, cy, x1, cy, h * 0.15f))),
             Rgba{0.82f, 0.12f, 0.18f, 1});
    } else if (language == "French") {
        band(0, 1.0f / 3, false, Rgba{0.0f, 0.2f, 0.6f, 1});
        band(1.0f / 3, 2.0f / 3, false, WHITE);
        band(2.0f / 3, 1.01f, false, Rgba{0.9f, 0.15f, 0.2f, 1});
    } else if (language == "German") {
        band(0, 1.0f / 3, true, Rgba{0.12f, 0.12f, 0.12f, 1});
        band(1.0f / 3, 2.0f / 3, true, Rgba{0.85f, 0.1f, 0.12f, 1});
        band(2.0f / 3, 1.01f, true, Rgba{1.0f, 0.8f, 0.0f, 1});
    } else if (language == "Spanish") {
        band(0, 0.25f, true, Rgba{0.78f, 0.1f, 0.12f, 1});
        band(0.25f, 0.75f, true, Rgba{1.0f, 0.77f, 0.0f, 1});
        band(0.75f, 1.01f, true, Rgba{0.78f, 0.1f, 0.12f, 1});
    } else if (language == "Japanese") {
        Fill(image, card, WHITE);
        Fill(image, Circle(cx, cy, h * 0.24f), Rgba{0.74f, 0.0f, 0.18f, 1});
    } else if (language == "ChineseSimplified") {
        Fill(image, card, Rgba{0.87f, 0.16f, 0.06f, 1});
        Fill(image, Star(x0 + w * 0.2f, y0 + h * 0.27f, h * 0.17f, h * 0.07f), Rgba{1.0f, 0.87f, 0.0f, 1});
        for (int i = 0; i < 4; ++i) {
            // Angles of -0.9, -0.3, 0.3 and 0.9 radians set the four small stars on an arc to the
            // right of the large one.
            const float a = -0.9f + 0.6f * static_cast<float>(i);
            Fill(image, Star(x0 + w * 0.2f + std::cos(a) * h * 0.32f + w * 0.06f, y0 + h * 0.27f + std::sin(a) * h * 0.3f,
                             h * 0.06f, h * 0.025f),
                 Rgba{1.0f, 0.87f, 0.0f, 1});
        }
    }
    // A soft gloss and a thin rim make every emblem read as one family of buttons.
    Fill(image, Both(card, [=](float, float y) { return y < y0 + (y1 - y0) * 0.4f; }), Rgba{1, 1, 1, 0.12f});
    // The rim is 2 pixels wide at any picture size, unlike the other measures, which are shares.
    Fill(image, Minus(card, RoundedRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, r - 2)), Rgba{0, 0, 0, 0.25f});
    return image;
}

Image SpritePainter::Foam(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    // A fixed seed gives the same foam on every run. The order of the calls to next() is part of
    // the pattern: one more or one fewer changes all the bubbles after it.
    uint32_t state = 12345u;
    const auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, and a
        // float holds 24 bits exactly, so rounding cannot push it to 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 90; ++i) {
        const float x = next() * s, y = next() * s, r = (0.01f + next() * 0.035f) * s;
        const float alpha = 0.45f + next() * 0.45f;
        // Drawn on all four neighbours too, so that the pattern wraps without a seam.
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy)
            {
                const float px = x + static_cast<float>(ox) * s, py = y + static_cast<float>(oy) * s;
                // The box keeps the cost down, as most of the nine copies miss the picture. Its
                // margins make up for the cast and the exclusive end: px = 10.5 and r = 2.2 visit
                // columns 7 to 13, while the bubble spans 8.3 to 12.7.
                Fill(image, Circle(px, py, r), Rgba{1, 1, 1, alpha}, static_cast<int>(px - r) - 1,
                     static_cast<int>(py - r) - 1, static_cast<int>(px + r) + 2, static_cast<int>(py + r) + 2);
            }
    }
    return image;
}

Image SpritePainter::GrassTuft(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    // Base, lean of the tip and height of each blade, as shares of the picture; the middle ones tallest.
    struct Blade {
        float Base, Lean, Height, Shade;
    };
    // Blades are painted in this order, later ones over earlier ones. The third stands at 0.46,
    // leans 0.02 and is 0.95 tall, so its tip is at 0.48 of the width and 0.05 from the top.
    const Blade blades[] = {{0.30f, -0.14f, 0.55f, 0.82f}, {0.38f, -0.06f, 0.80f, 0.92f}, {0.46f, 0.02f, 0.95f, 1.0f},
                            {0.52f, 0.10f, 0.85f, 0.88f},  {0.60f, 0.16f, 0.65f, 0.95f}, {0.42f, -0.20f, 0.45f, 0.78f},
                            {0.66f, 0.22f, 0.45f, 0.85f}};
    for (const Blade& b : blades) {
        const float x = b.Base * s;
        const float w = 0.045f * s;
        const float tipX = x + b.Lean * s;
        const float tipY = s * (1.0f - b.Height);
        // The foot rests on the bottom edge of the picture, and the blade narrows to 15% of its
        // foot width at the tip.
        Fill(image, Polygon({{x - w, s}, {x + w, s}, {tipX + w * 0.15f, tipY}, {tipX - w * 0.15f, tipY}}),
             Rgba{b.Shade, b.Shade, b.Shade, 1.0f});
    }
    return image;
}

Image SpritePainter::SoftShadow(int size) {
    Image image(size, size);
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - c) / c, dy = (static_cast<float>(y) + 0.5f - c) / c;
            // Distance from the centre, 1 where the circle touches the picture's sides. The cap is
            // needed in the corners: there d would near 1.41 and the squared falloff below would
            // climb again, darkening them.
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            // Falls smoothly from 0.75 in the middle to 0 at the rim, with no visible edge: d =
            // 0.5 gives 0.75 x 0.75 x 0.75 = 0.42, stored as 108.
            const float a = (1.0f - d * d) * (1.0f - d * d) * 0.75f;
            const size_t i = static_cast<size_t>((y * size + x) * 4);
            image.Pixels[i] = image.Pixels[i + 1] = image.Pixels[i + 2] = 0;
            image.Pixels[i + 3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    return image;
}

}  // namespace qv::artgen
