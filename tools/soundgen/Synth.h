#pragma once

#include <cstdint>
#include <vector>

namespace qv::soundgen {

using Buffer = std::vector<float>;

constexpr int SAMPLE_RATE = 22050;
constexpr float PI = 3.14159265358979f;

// A small seeded generator: every sound comes out the same on every build.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : _state(seed * 2654435761u + 0x9E3779B9u) {
        if (_state == 0) _state = 1;
    }
    std::uint32_t Next();
    float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float Noise() { return Uniform() * 2.0f - 1.0f; }

private:
    std::uint32_t _state;
};

// The usual second-order filter sections; coefficients may be changed between samples for sweeps.
class Biquad {
public:
    void LowPass(float hz, float q);
    void HighPass(float hz, float q);
    // Band pass with 0 dB at the centre.
    void BandPass(float hz, float q);
    float Process(float x);

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

class OnePole {
public:
    explicit OnePole(float hz = 1000.0f) { SetCutoff(hz); }
    void SetCutoff(float hz);
    float LowPass(float x);
    float HighPass(float x) { return x - LowPass(x); }

private:
    float _a = 0, _y = 0;
};

// Roughly -3 dB per octave noise (three-pole approximation).
class PinkNoise {
public:
    float Next(Rng& rng);

private:
    float _b0 = 0, _b1 = 0, _b2 = 0;
};

// Random values at `hz` with smooth (cosine) steps between them: slow wobbles for wind and sea.
class SmoothRandom {
public:
    SmoothRandom(Rng& rng, float hz) : _rng(rng), _step(hz / SAMPLE_RATE), _a(rng.Uniform()), _b(rng.Uniform()) {}
    float Next();

private:
    Rng& _rng;
    float _step;
    float _phase = 0;
    float _a, _b;
};

Buffer Silence(float seconds);
int Samples(float seconds);
float Seconds(int sample);
// Adds `source` into `target` at `atSeconds`, scaled; grows the target when needed.
void MixInto(Buffer& target, const Buffer& source, float atSeconds, float gain = 1.0f);
// Scales so the peak sits at `peak` (a linear level below 1).
void Normalise(Buffer& buffer, float peak);
// Short fades at both ends, so no clip starts or stops with a click.
void EdgeFades(Buffer& buffer, float inSeconds = 0.002f, float outSeconds = 0.01f);
// Makes the buffer loop without a seam: its last `crossfade` seconds are blended into its start, and
// the result is that much shorter.
void MakeLoop(Buffer& buffer, float crossfade);
// A click of filtered noise, `ms` long.
Buffer Click(Rng& rng, float ms, float highPassHz);
// A bank of resonances struck by the excitation: modes at `hz` with ring times `ring` (seconds).
Buffer Resonate(const Buffer& excitation, const std::vector<float>& hz, const std::vector<float>& q,
                const std::vector<float>& gain, float extraSeconds);

}  // namespace qv::soundgen
