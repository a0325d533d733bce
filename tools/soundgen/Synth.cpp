/*
 * Supplies the signal tools for making sounds: a random generator, filters, slow random movement,
 * and helpers that create, mix, level, fade and loop sample buffers. Generators and filters carry
 * state from one sample to the next, so they must be called once per sample and in order. The
 * buffer helpers take times in seconds and convert them through Samples.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace qv::soundgen {

// A 32-bit xorshift step. A state of zero would stay zero for ever, while any other start never
// reaches it.
std::uint32_t Rng::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

// Dividing by a0 here saves a division per sample. The history is left as it is, so a filter can
// be retuned while it runs.
void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = a1 / a0;
    _a2 = a2 / a0;
}

void Biquad::LowPass(float hz, float q) {
    // The clamp keeps the angle between zero and 0.9 PI, where the sine is positive; with a
    // positive q, a0 is then above 1.
    const float w = 2.0f * PI * std::clamp(hz, 10.0f, SAMPLE_RATE * 0.45f) / SAMPLE_RATE;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(float hz, float q) {
    const float w = 2.0f * PI * std::clamp(hz, 10.0f, SAMPLE_RATE * 0.45f) / SAMPLE_RATE;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::BandPass(float hz, float q) {
    const float w = 2.0f * PI * std::clamp(hz, 10.0f, SAMPLE_RATE * 0.45f) / SAMPLE_RATE;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    // Gain at the centre is 1 whatever q is, so q changes the width of the band and not its peak.
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
    const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older value must be overwritten first, or both slots would hold the same sample.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

void OnePole::SetCutoff(float hz) { _a = 1.0f - std::exp(-2.0f * PI * hz / SAMPLE_RATE); }

float OnePole::LowPass(float x) {
    _y += _a * (x - _y);
    return _y;
}

// Three leaky sums of the same white noise, from slow to fast, approximate pink noise's fall of 3
// dB per octave.
float PinkNoise::Next(Rng& rng) {
    const float white = rng.Noise();
    _b0 = 0.99765f * _b0 + white * 0.0990460f;
    _b1 = 0.96300f * _b1 + white * 0.2965164f;
    _b2 = 0.57000f * _b2 + white * 1.0526913f;
    return (_b0 + _b1 + _b2 + white * 0.1848f) * 0.25f;
}

float SmoothRandom::Next() {
    _phase += _step;
    if (_phase >= 1.0f) {
        // Subtracting 1 instead of resetting keeps the remainder, so the average rate stays exact.
        _phase -= 1.0f;
        _a = _b;
        _b = _rng.Uniform();
    }
    const float t = 0.5f - 0.5f * std::cos(PI * _phase);
    return _a + (_b - _a) * t;
}

int Samples(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * SAMPLE_RATE))); }

float Seconds(int sample) { return static_cast<float>(sample) / SAMPLE_RATE; }

Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(Samples(seconds)), 0.0f); }

// Adds to what is already there and lengthens the target when the source runs past its end.
void MixInto(Buffer& target, const Buffer& source, float atSeconds, float gain) {
    const size_t at = static_cast<size_t>(Samples(atSeconds));
    if (target.size() < at + source.size()) target.resize(at + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[at + i] += source[i] * gain;
}

void Normalise(Buffer& buffer, float peak) {
    float most = 0.0f;
    for (float s : buffer) most = std::max(most, std::fabs(s));
    // A silent buffer has no peak to scale by and is left unchanged.
    if (most <= 0.0f) return;
    const float scale = peak / most;
    for (float& s : buffer) s *= scale;
}

void EdgeFades(Buffer& buffer, float inSeconds, float outSeconds) {
    const size_t in = std::min(buffer.size(), static_cast<size_t>(Samples(inSeconds)));
    const size_t out = std::min(buffer.size(), static_cast<size_t>(Samples(outSeconds)));
    // The first and last samples become exactly zero. A fade of zero length skips its loop, so
    // nothing is divided by zero.
    for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Shortens the buffer by the crossfade: 2.4 s with 0.4 s gives 2.0 s. The new first sample is the
// one that used to follow the new last sample, so the repeat continues without a step. A buffer no
// longer than two crossfades is returned as it was.
void MakeLoop(Buffer& buffer, float crossfade) {
    const size_t x = static_cast<size_t>(Samples(crossfade));
    if (buffer.size() <= 2 * x) return;
    const size_t keep = buffer.size() - x;
    for (size_t i = 0; i < x; ++i) {
        // Equal-power blend: the noise beds here are uncorrelated, so power, not amplitude, adds up.
        const float t = static_cast<float>(i) / static_cast<float>(x);
        const float fadeIn = std::sin(0.5f * PI * t);
        const float fadeOut = std::cos(0.5f * PI * t);
        buffer[i] = buffer[i] * fadeIn + buffer[keep + i] * fadeOut;
    }
    buffer.resize(keep);
}

Buffer Click(Rng& rng, float ms, float highPassHz) {
    // The extra sample means the buffer is never empty.
    Buffer out(static_cast<size_t>(Samples(ms / 1000.0f)) + 1, 0.0f);
    Biquad hp;
    hp.HighPass(highPassHz, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float env = std::exp(-static_cast<float>(i) / (static_cast<float>(out.size()) * 0.3f));
        out[i] = hp.Process(rng.Noise()) * env;
    }
    return out;
}

// Runs the excitation through parallel band-passes and sums them. `q` and `gain` need an entry for
// each `hz`. Zeros are fed in after the excitation ends, so the modes ring on for `extraSeconds`.
Buffer Resonate(const Buffer& excitation, const std::vector<float>& hz, const std::vector<float>& q,
                const std::vector<float>& gain, float extraSeconds) {
    Buffer out(excitation.size() + static_cast<size_t>(Samples(extraSeconds)), 0.0f);
    for (size_t m = 0; m < hz.size(); ++m) {
        Biquad bp;
        bp.BandPass(hz[m], q[m]);
        for (size_t i = 0; i < out.size(); ++i) out[i] += bp.Process(i < excitation.size() ? excitation[i] : 0.0f) * gain[m];
    }
    return out;
}

}  // namespace qv::soundgen
