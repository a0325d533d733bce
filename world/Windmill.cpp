/*
 * Runs a two-state cycle of rest and spin. Awake first repairs unusable settings, and OnEnable
 * draws a length for the current spell. Update then advances the timer, flips the state when the
 * spell runs out, eases the speed, turns the part and adds up the degrees turned. That speed also
 * picks the sound: a following loop above the threshold, single creaks by angle below it.
 */
#include "world/Windmill.h"

#include <cmath>
#include <utility>

#include "platform/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace qv {

namespace {

// Zero passes, while NaN, infinities and negatives fail. The speed ranges and the rates use this
// test too.
bool IsDuration(float value) { return std::isfinite(value) && value >= 0.0f; }

// A range read from the scene: non-finite or negative ends fall back to the defaults, reversed ends
// are put in order. Each repair is logged.
void CheckRange(const std::string& owner, const char* what, float& lo, float& hi, float defaultLo, float defaultHi) {
    // One bad end replaces both, so a delay of -1 to 8 becomes 5 to 20 rather than a mix of scene
    // value and default.
    if (!IsDuration(lo) || !IsDuration(hi)) {
        Log::Warning("Windmill \"" + owner + "\": " + what + " range " + std::to_string(lo) + " to " +
                     std::to_string(hi) + " is not usable; using " + std::to_string(defaultLo) + " to " +
                     std::to_string(defaultHi));
        lo = defaultLo;
        hi = defaultHi;
    }
    if (lo > hi) {
        Log::Warning("Windmill \"" + owner + "\": " + what + " range " + std::to_string(lo) + " to " +
                     std::to_string(hi) + " is reversed; its ends are swapped");
        std::swap(lo, hi);
    }
}

void CheckRate(const std::string& owner, const char* what, float& value, float fallback) {
    if (IsDuration(value)) return;
    Log::Warning("Windmill \"" + owner + "\": " + what + " " + std::to_string(value) + " is not usable; using " +
                 std::to_string(fallback));
    value = fallback;
}

}  // namespace

void Windmill::VisitFields(FieldVisitor& v) {
    v.Field("SpinAxis", SpinAxis);
    v.Field("MinSpinAngleSpeed", MinSpinAngleSpeed);
    v.Field("MaxSpinAngleSpeed", MaxSpinAngleSpeed);
    v.Field("MinDelay", MinDelay);
    v.Field("MaxDelay", MaxDelay);
    v.Field("MinSpinDuration", MinSpinDuration);
    v.Field("MaxSpinDuration", MaxSpinDuration);
    v.Field("AccelRate", AccelRate);
    v.Field("DecelRate", DecelRate);
    v.Field("SpinTarget", SpinTarget);
    v.Field("CreakSound", CreakSound);
    v.Field("SpinLoopSound", SpinLoopSound);
    v.Field("DegreesTurnedForCreak", DegreesTurnedForCreak);
    v.Field("MinSpeedForLoopSound", MinSpeedForLoopSound);
}

float Windmill::NextSpinSpeed(float speed, float target, bool spinning, float accelRate, float decelRate, float dt) {
    // With target 80, AccelRate 50 and dt 0.02 the speed gains 1 per frame and reaches 80 after
    // 1.6 seconds. While resting the target is ignored, so the last drawn one may stay stored.
    return spinning ? Mathf::MoveTowards(speed, target, accelRate * dt) : Mathf::MoveTowards(speed, 0.0f, decelRate * dt);
}

void Windmill::CheckFields() {
    const std::string owner = Name();
    CheckRange(owner, "spin speed", MinSpinAngleSpeed, MaxSpinAngleSpeed, 50.0f, 100.0f);
    CheckRange(owner, "rest delay", MinDelay, MaxDelay, 5.0f, 20.0f);
    CheckRange(owner, "spin duration", MinSpinDuration, MaxSpinDuration, 3.0f, 10.0f);
    CheckRate(owner, "AccelRate", AccelRate, 50.0f);
    CheckRate(owner, "DecelRate", DecelRate, 30.0f);
    // Zero is refused here, unlike for the rates: it would make every slow frame with any movement
    // count as a creak.
    if (!(std::isfinite(DegreesTurnedForCreak) && DegreesTurnedForCreak > 0.0f)) {
        Log::Warning("Windmill \"" + owner + "\": DegreesTurnedForCreak " + std::to_string(DegreesTurnedForCreak) +
                     " is not a positive angle; using 180");
        DegreesTurnedForCreak = 180.0f;
    }
    if (!std::isfinite(MinSpeedForLoopSound)) {
        Log::Warning("Windmill \"" + owner + "\": MinSpeedForLoopSound is not a number; using 90");
        MinSpeedForLoopSound = 90.0f;
    }
    if (!SpinTarget) Log::Warning("Windmill \"" + owner + "\": no SpinTarget; nothing turns, the sounds still play");
}

void Windmill::Awake() { CheckFields(); }

// Without this draw the length would still be 0 and the first Update with a positive dt would end
// the opening rest.
void Windmill::OnEnable() { CalculateSpinPhaseDuration(); }

void Windmill::CalculateSpinPhaseDuration() {
    // Reads _isSpinning, so a caller changing state must flip the flag first.
    _spinPhaseDuration = _isSpinning ? Random::Range(MinSpinDuration, MaxSpinDuration) : Random::Range(MinDelay, MaxDelay);
}

void Windmill::Update() {
    const float dt = Time::DeltaTime();
    _timeInSpinPhase += dt;
    if (_timeInSpinPhase > _spinPhaseDuration) {
        _isSpinning = !_isSpinning;
        // Time beyond the spell's end is dropped, and at most one flip happens per frame, however
        // long dt is.
        _timeInSpinPhase = 0.0f;
        CalculateSpinPhaseDuration();
        if (_isSpinning) _spinSpeedTarget = Random::Range(MinSpinAngleSpeed, MaxSpinAngleSpeed);
    }
    _spinSpeed = NextSpinSpeed(_spinSpeed, _spinSpeedTarget, _isSpinning, AccelRate, DecelRate, dt);

    if (Transform* part = SpinTarget.Get()) {
        part->SetLocalRotation(part->LocalRotation() * Quaternion::Euler(SpinAxis * (_spinSpeed * dt)));
    }
    // Counted outside the SpinTarget check, so creaks keep their rhythm with no part to turn.
    _degreesSinceLastSound += _spinSpeed * dt;

    if (_spinSpeed > MinSpeedForLoopSound) {
        // Holding the count at zero while fast means a creak needs a full DegreesTurnedForCreak
        // after slowing. Coasting from 90 to rest at DecelRate 30 covers about 135 degrees, short
        // of 180, and the remainder carries into the next spin.
        _degreesSinceLastSound = 0.0f;
        // The IsPlaying check keeps a new loop from starting every frame.
        if (!SpinLoopSound.empty() && !Audio().IsPlaying(_loopSound)) {
            _loopSound = Audio().PlayLoopFollowing(SpinLoopSound, GetTransform());
        }
    } else {
        StopLoop();
        if (_degreesSinceLastSound > DegreesTurnedForCreak) {
            if (!CreakSound.empty()) Audio().PlaySoundAt(CreakSound, GetTransform()->Position());
            _degreesSinceLastSound = 0.0f;
        }
    }
}

void Windmill::StopLoop() {
    if (Audio().IsPlaying(_loopSound)) Audio().Stop(_loopSound);
    // Update comes here on every slow frame, so the handle is cleared even when nothing was
    // playing.
    _loopSound = SoundHandle();
}

void Windmill::OnDestroy() { StopLoop(); }

}  // namespace qv
