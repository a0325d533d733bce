#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv::artgen {

struct Rgba {
    float R = 0, G = 0, B = 0, A = 1;
};

// An RGBA picture, rows top first, 8 bits a channel.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;

    Image(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width * height * 4), 0) {}
    Rgba At(int x, int y) const;
};

// Inside test of a shape in the picture's own coordinates (pixels, y down).
using Shape = std::function<bool(float x, float y)>;

// The game's interface sprites, drawn from a few smooth shapes: every function is pure, and every
// edge is smoothed by sampling each pixel 4 x 4 times.
class SpritePainter {
public:
    // Lays `colour` over the picture wherever `shape` holds, weighted by its coverage of each pixel.
    static void Fill(Image& image, const Shape& shape, Rgba colour);
    // The same, looking only at the pixels of the box [x0, x1) x [y0, y1) (clipped to the picture).
    static void Fill(Image& image, const Shape& shape, Rgba colour, int x0, int y0, int x1, int y1);

    static Shape Circle(float cx, float cy, float r);
    static Shape Ring(float cx, float cy, float inner, float outer);
    static Shape RoundedRect(float x0, float y0, float x1, float y1, float radius);
    static Shape Polygon(std::vector<std::pair<float, float>> points);
    static Shape Star(float cx, float cy, float outer, float inner);

    // A rounded button face: a darker rim below, a lighter top half, a soft drop shadow.
    static Image Button(int width, int height, Rgba face);
    // A five-pointed star: gold with a warm rim when earned, a pale outline when not.
    static Image StarSprite(int size, bool earned);
    static Image Lock(int size);
    // A white symbol on a round coloured badge: play, pause, retry, home, settings, back, sound,
    // mute, clock, flag, players, map.
    static Image Icon(const std::string& name, int size);
    static const std::vector<std::string>& IconNames();
    // A simple emblem for a language of the game, as a rounded badge: English, French, German, Spanish,
    // Japanese, ChineseSimplified.
    static Image LanguageEmblem(const std::string& language, int width, int height);
    static const std::vector<std::string>& Languages();
    // A tileable foam pattern (white specks and streaks on clear) for the water's shore strips.
    static Image Foam(int size);
    // A tuft of grass blades rising from the bottom edge, white so that the tuft's colour tints it.
    static Image GrassTuft(int size);
    // A soft round shadow, dark in the middle and clear at the rim.
    static Image SoftShadow(int size);
};

}  // namespace qv::artgen
