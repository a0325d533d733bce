/*
 * Builds the table of sound clips: each entry pairs a file name and a seed with a function that
 * synthesises the clip when it is called, so building the table renders nothing. A builder
 * typically starts from silence, fills it sample by sample with sines or filtered noise under an
 * envelope, then levels it and either fades its edges or closes it into a loop. Building blocks
 * such as CupHit, Bubble, SoftNote and BrassNote leave levelling to the caller that mixes them.
 * Randomness comes from the one Rng passed down, so adding, removing or reordering draws changes
 * the rest of that clip.
 */
#include "tools/soundgen/Recipes.h"

#include <algorithm>
#include <cmath>

namespace qv::soundgen {

namespace {

// Linear rise to 1 over `attack` seconds, then an exponential fall in which `decay` is the time
// constant: one `decay` after the peak the level is about 0.37. An attack of 0 is allowed, because
// t = 0 then skips the division and starts at full level.
float Env(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// --- Ball strokes and bounces: a short filtered click, then the pitched knock of the ball's shell.
struct KnockSpec {
    // Nominal pitch, which Knock varies by up to 4% either way. The table in Recipes fills this
    // struct by position, so reordering the fields would silently change the sounds.
    float Hz;
    // Time constant of the main partial rather than the clip's length, which is six times this
    // plus 30 ms.
    float Ring;      // seconds
    // Gain of the noise click before levelling, so it sets the click's balance against the knock
    // and not its final loudness.
    float ClickGain;
    // At 0 the thump is left out altogether.
    float Thump;     // body thump level (strong strokes)
    float Bright;    // high-pass of the click
    // Peak amplitude that the finished clip is scaled to.
    float Level;
};

// Sums a click, three inharmonic partials and an optional thump, then softens and levels the mix.
// With a Ring of 0.035 s the buffer is 0.24 s long, by which time the main partial has decayed to
// well under 1%.
Buffer Knock(Rng& rng, const KnockSpec& k) {
    const float hz = k.Hz * rng.Range(0.96f, 1.04f);
    Buffer out = Silence(k.Ring * 6.0f + 0.03f);
    const Buffer click = Click(rng, 3.0f, k.Bright);
    MixInto(out, click, 0.0f, k.ClickGain);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // The knock starts a little sharp and settles, as a struck shell does.
        const float f = hz * (1.0f + 0.06f * std::exp(-t / 0.004f));
        const float phase = 2.0f * PI * f * t;
        // The two higher partials below use 0.45 and 0.25 of the ring time, so the knock starts
        // bright and ends as a nearly plain tone.
        out[i] += 0.55f * std::sin(phase) * Env(t, 0.0005f, k.Ring);
        out[i] += 0.25f * std::sin(phase * 2.71f) * Env(t, 0.0005f, k.Ring * 0.45f);
        out[i] += 0.10f * std::sin(phase * 4.13f) * Env(t, 0.0005f, k.Ring * 0.25f);
        // The thump stays at 160 Hz whatever the ball's pitch, and its 25 ms decay does not follow
        // Ring either.
        if (k.Thump > 0.0f) out[i] += k.Thump * std::sin(2.0f * PI * 160.0f * t) * Env(t, 0.001f, 0.025f);
    }
    // Softening comes before levelling because the filter lowers peaks; the other way round the
    // clip would end up quieter than Level.
    OnePole soften(9000.0f);
    for (float& s : out) s = soften.LowPass(s);
    Normalise(out, k.Level);
    // Fades only reduce samples, so running them after Normalise cannot push the peak above the
    // requested level.
    EdgeFades(out, 0.0005f, 0.01f);
    return out;
}

// --- Landings on surfaces.
Buffer Thud(Rng& rng, float lowHz, float noiseHz, float length, float grit, float level) {
    // Three layers share the clip: a low sine whose pitch drops at the start, low-passed noise,
    // and sparse crackle. The spare 0.05 s gives the decays room to die away.
    Buffer out = Silence(length + 0.05f);
    Biquad lp;
    lp.LowPass(noiseHz, 0.7f);
    Biquad grain;
    grain.BandPass(noiseHz * 2.0f, 2.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float body = std::sin(2.0f * PI * lowHz * t * (1.0f + 0.3f * std::exp(-t / 0.01f))) * Env(t, 0.002f, length * 0.35f);
        const float noise = lp.Process(rng.Noise()) * Env(t, 0.001f, length * 0.3f);
        // About one sample in fifty carries an impulse, which the narrow band-pass turns into a
        // small grain. The zero attack lets grains sound from the first sample. With `grit` at 0
        // they are silent but still consume random numbers.
        const float crackle = (rng.Uniform() < 0.02f ? rng.Noise() : 0.0f) * Env(t, 0.0f, length * 0.5f);
        out[i] = 0.7f * body + 0.8f * noise + grit * grain.Process(crackle) * 3.0f;
    }
    Normalise(out, level);
    EdgeFades(out);
    return out;
}

// Rustle of leaves or long grass: many tiny grains of band-passed noise under a density envelope.
Buffer Rustle(Rng& rng, float length, float centreHz, float level) {
    Buffer out = Silence(length);
    Biquad bp;
    bp.BandPass(centreHz, 1.2f);
    Biquad hp;
    hp.HighPass(900.0f, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i)) / length;
        // The square root moves the densest point to a quarter of the clip: at t = 0.25 the sine's
        // argument is half of PI and density is 1. The rustle therefore gathers quickly and thins
        // out slowly.
        const float density = std::sin(PI * std::sqrt(std::clamp(t, 0.0f, 1.0f)));
        // Density sets how often grains occur, up to 8% of samples, while the strength of each
        // grain stays random.
        const float grain = rng.Uniform() < 0.08f * density ? rng.Noise() : 0.0f;
        out[i] = hp.Process(bp.Process(grain * 4.0f + rng.Noise() * 0.15f * density));
    }
    Normalise(out, level);
    EdgeFades(out, 0.003f, 0.03f);
    return out;
}

// Sand: a soft hiss with an attack, grains on top.
Buffer SandPuff(Rng& rng, float length, float level) {
    Buffer out = Silence(length);
    Biquad bp;
    bp.BandPass(2200.0f, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float env = Env(t, 0.012f, length * 0.3f);
        const float grain = rng.Uniform() < 0.05f ? rng.Noise() * 2.0f : 0.0f;
        // The envelope is applied after the filter, so the filter's own ringing is shaped too and
        // the hiss dies with the envelope.
        out[i] = bp.Process(rng.Noise() * 0.8f + grain) * env;
    }
    Normalise(out, level);
    EdgeFades(out);
    return out;
}

// --- The ball rolling on turf: a low rumble with the patter of blades, seamless when looped.
Buffer Roll(Rng& rng) {
    // Rendered 0.4 s longer than needed, because MakeLoop folds that much of the tail into the
    // head; the finished loop lasts 2.0 s.
    Buffer out = Silence(2.4f);
    Biquad lp;
    lp.LowPass(260.0f, 0.8f);
    Biquad tick;
    tick.BandPass(1800.0f, 3.0f);
    SmoothRandom wobble(rng, 3.0f);
    for (float& s : out) {
        const float w = 0.7f + 0.3f * wobble.Next();
        const float patter = rng.Uniform() < 0.01f ? rng.Noise() : 0.0f;
        s = lp.Process(rng.Noise()) * 2.0f * w + tick.Process(patter) * 0.6f;
    }
    // Levelling follows the crossfade, since blending can change the peak. No edge fades are
    // applied: they would leave a dip at each repeat.
    MakeLoop(out, 0.4f);
    Normalise(out, 0.5f);
    return out;
}

// --- The cup: a hollow plastic shell that rattles as the ball settles.
Buffer CupHit(Rng& rng, float strength, float lowBody) {
    // A short noise click drives a bank of resonators, each detuned by up to 3%, so successive
    // hits in one rattle differ slightly.
    const Buffer exciter = Click(rng, 2.0f, 300.0f);
    std::vector<float> hz = {720.0f, 1480.0f, 2350.0f, 3400.0f};
    for (float& f : hz) f *= rng.Range(0.97f, 1.03f);
    std::vector<float> q = {18.0f, 22.0f, 25.0f, 20.0f};
    std::vector<float> gain = {1.0f, 0.7f, 0.45f, 0.25f};
    // Resonate walks the three lists in step, so a mode must be added to all of them together.
    if (lowBody > 0.0f) {
        hz.push_back(230.0f);
        q.push_back(6.0f);
        gain.push_back(lowBody);
    }
    Buffer out = Resonate(exciter, hz, q, gain, 0.12f);
    // The hit is scaled but not normalised, which keeps its strength relative to the other hits
    // that CupRattle mixes.
    for (float& s : out) s *= strength;
    return out;
}

// The first hit has the low body mode, stronger for a fast ball, and the later ones are thin
// rattles. One Normalise at the end levels the whole clip and so preserves the fall from hit to
// hit.
Buffer CupRattle(Rng& rng, bool fast) {
    Buffer out = Silence(fast ? 0.9f : 1.0f);
    MixInto(out, CupHit(rng, 1.0f, fast ? 1.6f : 0.4f), 0.0f);
    // Each bounce of the ball around the cup comes sooner and softer than the last.
    float at = fast ? 0.07f : 0.11f;
    float gap = fast ? 0.06f : 0.09f;
    float level = fast ? 0.6f : 0.55f;
    const int hits = fast ? 6 : 9;
    // In the slow case the gaps are 0.09, 0.070 and 0.055 s before their random factor, and the
    // levels 0.55, 0.44 and 0.35. Even with the longest gaps the ninth hit starts by about 0.5 s,
    // leaving the rest of the second for the ring and fade.
    for (int i = 0; i < hits; ++i) {
        MixInto(out, CupHit(rng, level, 0.0f), at);
        at += gap * rng.Range(0.8f, 1.1f);
        gap *= 0.78f;
        level *= 0.8f;
    }
    Normalise(out, fast ? 0.85f : 0.75f);
    EdgeFades(out, 0.0005f, 0.05f);
    return out;
}

// --- Water: a burst of noise whose brightness falls away, then bubbles rising in pitch.
Buffer Bubble(Rng& rng) {
    const float f0 = rng.Range(350.0f, 950.0f);
    const float length = rng.Range(0.03f, 0.07f);
    Buffer out = Silence(length);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float f = f0 * (1.0f + 1.2f * t / length);
        // Phase is accumulated because the pitch moves, here from f0 to 2.2 times f0. Multiplying
        // the current frequency by the elapsed time would apply each new pitch to the whole past
        // and overshoot the sweep.
        phase += 2.0f * PI * f / SAMPLE_RATE;
        out[i] = std::sin(phase) * std::exp(-t / (length * 0.4f));
    }
    return out;
}

Buffer Splash(Rng& rng) {
    Buffer out = Silence(1.2f);
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // The cutoff falls from 6600 Hz towards 600 Hz. Retuning at each sample is smooth because
        // it replaces only the coefficients and leaves the filter's history alone.
        lp.LowPass(6000.0f * std::exp(-t / 0.18f) + 600.0f, 0.9f);
        out[i] = lp.Process(rng.Noise()) * Env(t, 0.006f, 0.16f);
    }
    for (int b = 0; b < 22; ++b) {
        // The power crowds bubbles towards the start: a draw of 0.5 becomes 0.33, placing the
        // bubble at 0.33 s with a gain near 0.2. The latest bubble ends before 1 s, inside the
        // buffer.
        const float at = 0.05f + 0.85f * std::pow(rng.Uniform(), 1.6f);
        MixInto(out, Bubble(rng), at, 0.35f * std::exp(-at / 0.6f));
    }
    Normalise(out, 0.85f);
    EdgeFades(out, 0.001f, 0.08f);
    return out;
}

// --- Interface sounds.
Buffer Tick(Rng& rng, float hz, float level) {
    Buffer out = Silence(0.05f);
    MixInto(out, Click(rng, 1.5f, 2000.0f), 0.0f, 0.3f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        out[i] += std::sin(2.0f * PI * hz * t) * Env(t, 0.0008f, 0.009f);
    }
    OnePole lp(5000.0f);
    for (float& s : out) s = lp.LowPass(s);
    Normalise(out, level);
    EdgeFades(out, 0.0005f, 0.01f);
    return out;
}

// A swish of band-passed noise whose centre moves from `fromHz` to `toHz`.
Buffer Whoosh(Rng& rng, float length, float fromHz, float toHz, float level) {
    Buffer out = Silence(length);
    Biquad bp;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i)) / length;
        // The centre moves by equal ratios, as pitch is heard: from 400 to 2600 Hz the midpoint is
        // about 1020 Hz, not 1500. Both frequencies must be above zero.
        bp.BandPass(fromHz * std::pow(toHz / fromHz, t), 1.4f);
        // The squared sine starts at zero and ends next to it, so no edge fades are needed.
        out[i] = bp.Process(rng.Noise()) * std::pow(std::sin(PI * t), 2.0f);
    }
    Normalise(out, level);
    return out;
}

// A struck bell: inharmonic partials, the higher ones dying sooner.
Buffer Bell(float hz, float length, float level) {
    // Ratios and gains are paired by index, and the loop below counts to five, so all three must
    // change together.
    const float ratios[] = {1.0f, 2.0f, 2.76f, 5.40f, 8.93f};
    const float gains[] = {1.0f, 0.5f, 0.35f, 0.2f, 0.1f};
    Buffer out = Silence(length);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        float s = 0.0f;
        // The fundamental decays over 0.3 of the length and the fifth partial over about 0.09 of
        // it, which turns the bright strike into a plain hum.
        for (int p = 0; p < 5; ++p)
            s += gains[p] * std::sin(2.0f * PI * hz * ratios[p] * t) * Env(t, 0.001f, length * 0.3f / (1.0f + p * 0.6f));
        out[i] = s;
    }
    Normalise(out, level);
    EdgeFades(out, 0.0005f, 0.05f);
    return out;
}

// A soft, rounded note (filtered square) for interface blips.
Buffer SoftNote(float hz, float length) {
    Buffer out = Silence(length);
    OnePole lp(1800.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float square = std::sin(2.0f * PI * hz * t) > 0.0f ? 1.0f : -1.0f;
        out[i] = lp.LowPass(square) * Env(t, 0.004f, length * 0.35f);
    }
    return out;
}

// Two falling notes, the second entering 20 ms before the first has ended so that no gap is heard.
Buffer Oob() {
    Buffer out = Silence(0.55f);
    MixInto(out, SoftNote(392.0f, 0.22f), 0.0f);
    MixInto(out, SoftNote(293.7f, 0.3f), 0.2f);
    Normalise(out, 0.6f);
    EdgeFades(out);
    return out;
}

Buffer Pop(float fromHz, float toHz, float length, float level) {
    Buffer out = Silence(length);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i)) / length;
        phase += 2.0f * PI * (fromHz + (toHz - fromHz) * t) / SAMPLE_RATE;
        out[i] = std::sin(phase) * std::sin(PI * t);
    }
    Normalise(out, level);
    return out;
}

Buffer Pluck(float hz, float length) {
    Buffer out = Silence(length);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // The decay is fixed at 80 ms, so `length` only decides where the tail is cut; the second
        // sine is the octave above.
        out[i] = (std::sin(2.0f * PI * hz * t) + 0.3f * std::sin(4.0f * PI * hz * t)) * Env(t, 0.002f, 0.08f);
    }
    return out;
}

// A brass-like note: harmonics whose upper members swell in with the attack, a little vibrato.
Buffer BrassNote(float hz, float length) {
    Buffer out = Silence(length);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // Attack takes 45 ms and release the last 80 ms, so a note much shorter than their sum
        // would never reach full level.
        const float attack = std::min(1.0f, t / 0.045f);
        const float release = std::clamp((length - t) / 0.08f, 0.0f, 1.0f);
        const float vibrato = 1.0f + 0.006f * std::sin(2.0f * PI * 5.5f * t) * std::min(1.0f, t / 0.2f);
        phase += 2.0f * PI * hz * vibrato / SAMPLE_RATE;
        float s = 0.0f;
        for (int n = 1; n <= 10; ++n) {
            // Higher harmonics lag behind: with attack at 0.5 the first has its full share of the
            // power term and the tenth only about 0.08. At t = 0 the first harmonic's power is 1,
            // but the attack factor below still makes the sample zero.
            const float brightness = std::pow(attack, 0.4f * static_cast<float>(n - 1)) * (0.75f + 0.25f * attack);
            s += std::sin(phase * static_cast<float>(n)) * brightness / std::pow(static_cast<float>(n), 0.9f);
        }
        out[i] = s * attack * release * (0.85f + 0.15f * std::exp(-t / 0.1f));
    }
    return out;
}

// Equal temperament around 440 Hz: 12 gives 880, -12 gives 220 and 3 gives about 523.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Plays the melody at intervals of `step`, then the optional chord one step after the last note.
// The buffer starts empty and MixInto extends it. For UI_NewCourse the notes start at 0, 0.12,
// 0.24 and 0.36 s, and the chord sounds from 0.48 to 1.38 s.
Buffer Fanfare(const std::vector<int>& notes, float step, float hold, const std::vector<int>& chord, float level) {
    Buffer out;
    float at = 0.0f;
    for (size_t i = 0; i < notes.size(); ++i) {
        // Only a melody without a chord holds its last note. The other notes last 1.3 steps, so
        // each overlaps the next instead of leaving a gap.
        const bool last = i + 1 == notes.size() && chord.empty();
        MixInto(out, BrassNote(Note(notes[i]), last ? hold : step * 1.3f), at, 0.8f);
        at += step;
    }
    // `at` has already moved past the last note. The chord's lower gain allows for its notes
    // sounding together.
    for (int n : chord) MixInto(out, BrassNote(Note(n), hold), at, 0.5f);
    OnePole lp(6000.0f);
    for (float& s : out) s = lp.LowPass(s);
    Normalise(out, level);
    EdgeFades(out, 0.001f, 0.05f);
    return out;
}

// A main bell followed by six short ones, 50 ms apart and each softer, at random pitches between 2
// and 3.2 times the main one.
Buffer Sparkle(Rng& rng, float hz) {
    Buffer out = Silence(0.9f);
    MixInto(out, Bell(hz, 0.8f, 1.0f), 0.0f, 0.8f);
    for (int i = 0; i < 6; ++i) MixInto(out, Bell(hz * rng.Range(2.0f, 3.2f), 0.15f, 1.0f), 0.02f + 0.05f * i, 0.25f * std::exp(-0.3f * i));
    Normalise(out, 0.7f);
    EdgeFades(out, 0.0005f, 0.05f);
    return out;
}

// --- The windmill.
// Wood under strain: stick-slip pulses at a wandering rate, ringing the beams' resonances.
Buffer Creak(Rng& rng, float length) {
    Buffer exciter = Silence(length);
    float next = 0.0f;
    for (size_t i = 0; i < exciter.size(); ++i) {
        const float t = Seconds(static_cast<int>(i)) / length;
        // `next` is the time of the following pulse, so the exciter is zero except for
        // single-sample impulses.
        if (Seconds(static_cast<int>(i)) >= next) {
            exciter[i] = std::sin(PI * t) * rng.Range(0.6f, 1.0f);
            // Pulses come fastest and strongest mid-creak. The rate lies between about 24 and 77 a
            // second, so it cannot reach zero in the division below.
            const float rate = 28.0f + 45.0f * std::sin(PI * t) + rng.Range(-4.0f, 4.0f);
            next = Seconds(static_cast<int>(i)) + 1.0f / rate;
        }
    }
    const float base = rng.Range(480.0f, 560.0f);
    // The three upper modes follow the random base pitch while the 190 Hz one stays fixed, so
    // every creak shares the same low body.
    Buffer out = Resonate(exciter, {base, base * 2.2f, base * 4.1f, 190.0f}, {9.0f, 10.0f, 8.0f, 4.0f},
                          {1.0f, 0.6f, 0.3f, 0.5f}, 0.08f);
    Normalise(out, 0.7f);
    EdgeFades(out, 0.01f, 0.05f);
    return out;
}

Buffer SailLoop(Rng& rng) {
    // Four sails pass twice a second; 2 s holds a whole number of passes, so the loop meets itself.
    Buffer out = Silence(2.0f);
    Biquad bp;
    Biquad rumble;
    rumble.LowPass(120.0f, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // Cubing narrows each swell into a distinct pass: the halfway value 0.5 becomes 0.125. The
        // same value opens the band-pass from 500 to 1000 Hz, so louder moments are brighter too.
        const float pass = std::pow(0.5f + 0.5f * std::sin(2.0f * PI * 2.0f * t), 3.0f);
        bp.BandPass(500.0f + 500.0f * pass, 1.0f);
        out[i] = bp.Process(rng.Noise()) * (0.2f + pass) + rumble.Process(rng.Noise()) * 0.8f;
    }
    Normalise(out, 0.55f);
    return out;
}

// --- Weather and places.
Buffer FlagFlap(Rng& rng) {
    Buffer out = Silence(3.4f);
    Biquad lp;
    lp.LowPass(1400.0f, 0.7f);
    SmoothRandom flutter(rng, 12.0f);
    SmoothRandom gust(rng, 0.7f);
    for (float& s : out) {
        // Cubing the flutter keeps the cloth quiet between flaps, and the slower gust scales whole
        // groups of them.
        const float f = std::pow(flutter.Next(), 3.0f) * (0.4f + 0.6f * gust.Next());
        // Rare snaps are not scaled by the flutter, so one can also crack in a lull.
        const float snap = rng.Uniform() < 0.0004f ? rng.Noise() * 6.0f : 0.0f;
        s = lp.Process(rng.Noise() * f * 2.0f + snap);
    }
    MakeLoop(out, 0.4f);
    Normalise(out, 0.5f);
    return out;
}

Buffer Rain(Rng& rng) {
    Buffer out = Silence(4.5f);
    PinkNoise pink;
    Biquad lp;
    lp.LowPass(5500.0f, 0.7f);
    Biquad hp;
    hp.HighPass(250.0f, 0.7f);
    for (float& s : out) s = hp.Process(lp.Process(pink.Next(rng))) * 0.35f;
    // Drops on leaves and paving: short ringing ticks at random, a few deeper plops among them.
    for (int d = 0; d < 320; ++d) {
        // Plops, about 15% of drops, are lower in pitch, ring longer and have a narrower resonance
        // than the other ticks.
        const bool plop = rng.Uniform() < 0.15f;
        const Buffer tick = Click(rng, 0.8f, 500.0f);
        const float hz = plop ? rng.Range(700.0f, 1400.0f) : rng.Range(2200.0f, 5200.0f);
        const Buffer drop = Resonate(tick, {hz}, {plop ? 6.0f : 3.0f}, {1.0f}, plop ? 0.03f : 0.012f);
        // The latest start, 4.45 s, plus the longest drop of about 31 ms stays inside 4.5 s. A
        // later start could make MixInto lengthen the buffer and with it the loop.
        MixInto(out, drop, rng.Range(0.0f, 4.45f), rng.Range(0.4f, plop ? 1.2f : 2.0f));
    }
    // Drops are mixed in before the loop is closed, so those in the last half second are blended
    // into the head along with the rain bed.
    MakeLoop(out, 0.5f);
    Normalise(out, 0.6f);
    return out;
}

Buffer Wind(Rng& rng, float length) {
    Buffer out = Silence(length);
    Biquad bp;
    Biquad whistle;
    SmoothRandom centre(rng, 0.6f);
    SmoothRandom level(rng, 0.9f);
    SmoothRandom pitch(rng, 0.4f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // The last sample falls before `length`, so the sine does not turn negative; a negative
        // base with a fractional power would give NaN. This shape also silences both ends, which
        // is why no edge fades follow.
        const float gustShape = std::pow(std::sin(PI * t / length), 1.5f);
        bp.BandPass(250.0f + 550.0f * centre.Next(), 0.9f);
        whistle.BandPass(900.0f + 500.0f * pitch.Next(), 14.0f);
        // Body and whistle filter the same noise sample, so the whistle comes out of the wind
        // instead of sounding like a second source.
        const float n = rng.Noise();
        out[i] = (bp.Process(n) * (0.5f + 0.5f * level.Next()) + whistle.Process(n) * 0.5f) * gustShape;
    }
    Normalise(out, 0.55f);
    return out;
}

// A bird's song: chirps whose pitch sweeps, some trilled, in a phrase.
Buffer Chirp(Rng& rng, float fromHz, float toHz, float length, float trill) {
    Buffer out = Silence(length);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i)) / length;
        // The trill runs on real seconds, not on the 0 to 1 position, so it stays at 35 Hz
        // whatever the chirp's length.
        const float f = fromHz + (toHz - fromHz) * t + trill * std::sin(2.0f * PI * 35.0f * Seconds(static_cast<int>(i)));
        phase += 2.0f * PI * f / SAMPLE_RATE;
        const float env = std::pow(std::sin(PI * t), 2.0f);
        out[i] = (std::sin(phase) + 0.12f * std::sin(2.0f * phase)) * env;
    }
    (void)rng;
    return out;
}

// Strings chirps together until the drawn count is reached or 1.9 s has passed. The longest chirp
// is 0.25 s, so one starting just before that limit still ends inside the 2.2 s buffer.
Buffer Birds(Rng& rng, int pattern) {
    Buffer out = Silence(2.2f);
    float at = 0.05f;
    const int chirps = 4 + static_cast<int>(rng.Uniform() * 5.0f);
    const float base = rng.Range(2800.0f, 4200.0f);
    for (int c = 0; c < chirps && at < 1.9f; ++c) {
        float from = base;
        float to = base;
        float length = 0.07f;
        float trill = 0.0f;
        // `pattern` chooses where the cycle of three shapes begins: pattern 1 gives a fall, a
        // warble, a rise, then a fall again.
        switch ((pattern + c) % 3) {
            case 0:  // a rising "tweet"
                from = base * 0.8f;
                to = base * 1.35f;
                length = rng.Range(0.06f, 0.1f);
                break;
            case 1:  // a falling "tsew"
                from = base * 1.5f;
                to = base * 0.85f;
                length = rng.Range(0.08f, 0.14f);
                break;
            default:  // a warble
                from = base * 1.1f;
                to = base * 1.05f;
                length = rng.Range(0.15f, 0.25f);
                trill = base * 0.08f;
                break;
        }
        MixInto(out, Chirp(rng, from, to, length, trill), at, rng.Range(0.5f, 1.0f));
        at += length + rng.Range(0.04f, 0.2f);
    }
    Normalise(out, 0.45f);
    EdgeFades(out);
    return out;
}

Buffer Gulls(Rng& rng) {
    Buffer out = Silence(1.6f);
    float at = 0.05f;
    // Gives two or three cries. The bound is drawn again at each test, so moving it out of the
    // loop would shift the later random draws.
    for (int cry = 0; cry < 2 + static_cast<int>(rng.Uniform() * 2.0f); ++cry) {
        const float length = rng.Range(0.28f, 0.4f);
        Buffer call = Silence(length);
        float phase = 0.0f;
        const float peak = rng.Range(1250.0f, 1500.0f);
        for (size_t i = 0; i < call.size(); ++i) {
            const float t = Seconds(static_cast<int>(i)) / length;
            // "kee-ow": a quick rise to the peak, then a long fall.
            const float f = t < 0.2f ? 900.0f + (peak - 900.0f) * t / 0.2f : peak - (peak - 950.0f) * (t - 0.2f) / 0.8f;
            // Multiplying t by `length` turns it back into seconds, which keeps the 1% wobble at
            // 28 Hz for short and long cries alike.
            phase += 2.0f * PI * f * (1.0f + 0.01f * std::sin(2.0f * PI * 28.0f * t * length)) / SAMPLE_RATE;
            float s = 0.0f;
            for (int n = 1; n <= 6; ++n) s += std::sin(phase * static_cast<float>(n)) / static_cast<float>(n);
            call[i] = s * std::pow(std::sin(PI * t), 0.7f);
        }
        // A new filter for each cry keeps the ringing of one from leaking into the next.
        Biquad bp;
        bp.BandPass(1600.0f, 0.9f);
        for (float& s : call) s = bp.Process(s);
        // Three cries of the greatest length and spacing end at 1.65 s, in which case MixInto
        // extends the clip beyond 1.6 s.
        MixInto(out, call, at, rng.Range(0.6f, 1.0f));
        at += length + rng.Range(0.08f, 0.2f);
    }
    Normalise(out, 0.4f);
    EdgeFades(out);
    return out;
}

// A wave: noise that swells and brightens, breaks into a hiss, and draws back fizzing.
Buffer Sea(Rng& rng, float length) {
    Buffer out = Silence(length);
    PinkNoise pink;
    Biquad lp;
    Biquad fizz;
    fizz.HighPass(3000.0f, 0.7f);
    const float crest = rng.Range(0.38f, 0.48f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i)) / length;
        // Both branches equal 1 at the crest, so the swell has no jump. Times here are fractions
        // of the clip, so a longer wave also breaks more slowly.
        const float swell = t < crest ? std::pow(t / crest, 2.0f) : std::exp(-(t - crest) / 0.22f);
        lp.LowPass(250.0f + 1800.0f * swell, 0.7f);
        // The product of a fall and a rise is zero at the crest and greatest about 0.14 of the
        // clip later, so the fizz follows the break instead of coinciding with it.
        const float drawBack = t > crest ? std::exp(-(t - crest) / 0.3f) * (1.0f - std::exp(-(t - crest) / 0.1f)) : 0.0f;
        const float grains = rng.Uniform() < 0.05f ? rng.Noise() : 0.0f;
        out[i] = lp.Process(pink.Next(rng)) * (0.25f + swell) + fizz.Process(grains) * drawBack * 0.6f;
    }
    Normalise(out, 0.55f);
    EdgeFades(out, 0.05f, 0.3f);
    return out;
}

Recipe Make(std::string file, std::uint32_t seed, std::function<Buffer(Rng&)> make) {
    return Recipe{std::move(file), seed, std::move(make)};
}

}  // namespace

// Seeds are handed out in table order, one per variant: SFX_Ball_Hit takes 1 to 3 and
// SFX_Impact_Grass starts at 17. Inserting an entry or raising a count therefore changes the seed,
// and so the sound, of the random clips after it; new entries at the end leave the others alone.
std::vector<Recipe> Recipes() {
    std::vector<Recipe> r;
    std::uint32_t seed = 1;
    // Numbers variants from 1. The spec is captured by value because the stored function runs
    // after this call has returned.
    auto knock = [&](const std::string& name, int count, KnockSpec spec) {
        for (int i = 1; i <= count; ++i)
            r.push_back(Make(name + "_" + std::to_string(i) + ".wav", seed++, [spec](Rng& rng) { return Knock(rng, spec); }));
    };
    knock("SFX_Ball_Hit", 3, {1900.0f, 0.035f, 0.6f, 0.0f, 2500.0f, 0.8f});
    knock("SFX_Ball_Hit_Strong", 3, {1650.0f, 0.05f, 0.9f, 0.5f, 2000.0f, 0.95f});
    knock("SFX_Ball_Hit_Weak", 2, {2100.0f, 0.022f, 0.4f, 0.0f, 3000.0f, 0.55f});
    knock("SFX_Ball_Putt", 3, {1300.0f, 0.03f, 0.3f, 0.0f, 1500.0f, 0.65f});
    knock("SFX_Ball_Putt_Weak", 2, {1400.0f, 0.02f, 0.2f, 0.0f, 1500.0f, 0.45f});
    knock("SFX_Ball_Bounce", 3, {950.0f, 0.02f, 0.5f, 0.3f, 1200.0f, 0.7f});

    // Every variant shares the same function, so variants differ only through their seeds.
    auto add = [&](const std::string& name, int count, std::function<Buffer(Rng&)> make) {
        for (int i = 1; i <= count; ++i) r.push_back(Make(name + "_" + std::to_string(i) + ".wav", seed++, make));
    };
    add("SFX_Impact_Grass", 3, [](Rng& rng) { return Thud(rng, 120.0f, 700.0f, 0.09f, 0.2f, 0.7f); });
    add("SFX_Impact_CutGrass", 3, [](Rng& rng) { return Thud(rng, 150.0f, 1000.0f, 0.07f, 0.1f, 0.7f); });
    add("SFX_Impact_LongGrass", 3, [](Rng& rng) { return Rustle(rng, 0.22f, 3500.0f, 0.6f); });
    knock("SFX_Impact_Rock", 3, {2600.0f, 0.03f, 1.0f, 0.2f, 3000.0f, 0.9f});
    add("SFX_Impact_Dirt", 3, [](Rng& rng) { return Thud(rng, 90.0f, 1400.0f, 0.1f, 0.6f, 0.7f); });
    add("SFX_Impact_Sand", 3, [](Rng& rng) { return SandPuff(rng, 0.16f, 0.6f); });
    add("SFX_Shoot_Sand", 2, [](Rng& rng) { return SandPuff(rng, 0.45f, 0.8f); });
    add("SFX_Ball_Tree", 3, [](Rng& rng) { return Rustle(rng, 0.45f, 4200.0f, 0.7f); });
    add("SFX_Ball_Roll", 1, [](Rng& rng) { return Roll(rng); });
    add("EnterHole", 3, [](Rng& rng) { return CupRattle(rng, false); });
    add("SFX_Ball_Enter_Hole_Fast", 2, [](Rng& rng) { return CupRattle(rng, true); });
    add("SFX_Splash", 3, [](Rng& rng) { return Splash(rng); });

    add("UI_Button", 2, [](Rng& rng) { return Tick(rng, rng.Range(1400.0f, 1600.0f), 0.5f); });
    add("UI_HoleStart_Screen", 1, [](Rng& rng) {
        Buffer out = Whoosh(rng, 0.45f, 400.0f, 2600.0f, 0.5f);
        // The bell strikes as the whoosh dies, when its envelope is down to about 0.2, and MixInto
        // extends the clip to 1.28 s for the ring.
        MixInto(out, Bell(Note(15), 0.9f, 0.45f), 0.38f);
        return out;
    });
    add("UI_HoleEnd_Screen", 1, [](Rng& rng) {
        Buffer out = Whoosh(rng, 0.55f, 2600.0f, 600.0f, 0.5f);
        MixInto(out, Thud(rng, 110.0f, 500.0f, 0.08f, 0.0f, 0.4f), 0.5f);
        return out;
    });
    add("UI_BallOOB", 1, [](Rng&) { return Oob(); });
    add("UI_BallReady", 1, [](Rng&) { return Pop(420.0f, 900.0f, 0.06f, 0.4f); });
    add("UI_SelectHole", 1, [](Rng& rng) {
        Buffer out = Tick(rng, 1500.0f, 0.4f);
        MixInto(out, Bell(Note(19), 0.6f, 0.4f), 0.03f);
        return out;
    });
    add("UI_GameMode_Appear", 1, [](Rng& rng) { return Whoosh(rng, 0.32f, 500.0f, 2200.0f, 0.45f); });
    add("UI_GameMode_Close", 1, [](Rng& rng) { return Whoosh(rng, 0.3f, 2200.0f, 500.0f, 0.45f); });
    add("UI_GameMode_Play", 1, [](Rng&) {
        Buffer out;
        const int notes[] = {3, 7, 10, 15};  // C E G C
        for (int i = 0; i < 4; ++i) MixInto(out, Pluck(Note(notes[i]), 0.35f), 0.07f * static_cast<float>(i), 0.7f);
        Normalise(out, 0.55f);
        EdgeFades(out);
        return out;
    });
    add("UI_Star", 2, [](Rng& rng) { return Sparkle(rng, Note(22) * rng.Range(0.98f, 1.02f)); });
    add("UI_NewBest", 1, [](Rng&) { return Fanfare({3, 7, 10, 15}, 0.11f, 0.6f, {}, 0.8f); });
    add("UI_NewCourse", 1, [](Rng&) { return Fanfare({-2, 3, 7, 10}, 0.12f, 0.9f, {3, 7, 10, 15}, 0.85f); });
    add("SFX_Secret_Found", 1, [](Rng&) { return Fanfare({5, 9, 12, 17, 12, 17}, 0.09f, 0.7f, {}, 0.8f); });
    // The second bell is seven semitones higher and overlaps the first, so the sum is levelled
    // again.
    add("SFX_Secret_Chime", 2, [](Rng& rng) {
        Buffer out = Bell(Note(19) * rng.Range(0.99f, 1.01f), 1.2f, 0.6f);
        MixInto(out, Bell(Note(26), 1.0f, 0.45f), 0.14f);
        Normalise(out, 0.6f);
        return out;
    });

    add("SFX_Windmill_Creak", 3, [](Rng& rng) { return Creak(rng, rng.Range(0.5f, 0.8f)); });
    add("SFX_Windmill_Loop", 1, [](Rng& rng) { return SailLoop(rng); });
    add("SFX_Flag_Windy", 1, [](Rng& rng) { return FlagFlap(rng); });
    add("AMB_England_Rain", 1, [](Rng& rng) { return Rain(rng); });
    add("AMB_Wind", 2, [](Rng& rng) { return Wind(rng, rng.Range(5.0f, 7.0f)); });
    // The remainder is taken while the number is still unsigned, so the pattern is always 0, 1 or
    // 2.
    add("AMB_Birds", 3, [](Rng& rng) { return Birds(rng, static_cast<int>(rng.Next() % 3u)); });
    add("AMB_Gulls", 2, [](Rng& rng) { return Gulls(rng); });
    add("AMB_Sea", 2, [](Rng& rng) { return Sea(rng, rng.Range(6.0f, 7.5f)); });
    return r;
}

}  // namespace qv::soundgen
