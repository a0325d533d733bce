#pragma once

namespace qv {

// A small deterministic generator for the terrain: the same seed gives the same sequence on every
// device, because every step is plain single-precision arithmetic (the build forbids fused
// multiply-add). Everything else in the game uses the engine's global generator.
class RandomSeed {
public:
    explicit RandomSeed(float Seed) : _seed(Seed) {}

    // The state after the last step (the constructor's value before the first).
    float Seed() const { return _seed; }

    // Each of the four draws advances the generator by exactly one step.
    // In [0, 1) for a non-negative seed; a negative seed gives draws in (-1, 0].
    float getRandom();
    // (top - bottom) * r + bottom; with a negative seed results below bottom are possible.
    float getNumInRange(float bottom, float top);
    // floor(bottom + (top - bottom) * r) in single precision, top exclusive. The result always stays
    // within [bottom, top - 1] (for top <= bottom: within [top, bottom]), so a negative seed cannot
    // produce a negative index: its draw is taken one period up, into [0, 1).
    int getIntInRange(int bottom, int top);
    // r < 0.5.
    bool getBool();

private:
    float _seed;
};

}  // namespace qv
