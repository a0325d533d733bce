#pragma once

#include <string>

#include "platform/audio/SoundHandle.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace qv {

// Turns a part (the sails) in spells of spinning and rest: speeding up towards a drawn speed while it
// spins, slowing down while it rests, creaking every so many degrees while slow and looping a sound
// while fast.
class Windmill : public Behaviour {
public:
    Vector3 SpinAxis = Vector3(1.0f, 0.0f, 0.0f);
    float MinSpinAngleSpeed = 50.0f;
    float MaxSpinAngleSpeed = 100.0f;
    float MinDelay = 5.0f;
    float MaxDelay = 20.0f;
    float MinSpinDuration = 3.0f;
    float MaxSpinDuration = 10.0f;
    float AccelRate = 50.0f;
    float DecelRate = 30.0f;
    Ref<Transform> SpinTarget;
    std::string CreakSound;
    std::string SpinLoopSound;
    float DegreesTurnedForCreak = 180.0f;
    float MinSpeedForLoopSound = 90.0f;

    // The speed after one frame of dt: towards the target by AccelRate × dt while spinning, towards
    // rest by DecelRate × dt otherwise, never past it.
    static float NextSpinSpeed(float speed, float target, bool spinning, float accelRate, float decelRate, float dt);

    // Draws the length of the current spell from the spinning or the resting range.
    void CalculateSpinPhaseDuration();

    bool IsSpinning() const { return _isSpinning; }
    float SpinSpeed() const { return _spinSpeed; }
    float SpinSpeedTarget() const { return _spinSpeedTarget; }
    float SpinPhaseDuration() const { return _spinPhaseDuration; }
    float TimeInSpinPhase() const { return _timeInSpinPhase; }
    float DegreesSinceLastSound() const { return _degreesSinceLastSound; }
    SoundHandle LoopSound() const { return _loopSound; }

    const char* TypeName() const override { return "Windmill"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckFields();
    void StopLoop();

    bool _isSpinning = false;
    float _timeInSpinPhase = 0.0f;
    float _spinPhaseDuration = 0.0f;
    float _spinSpeed = 0.0f;
    float _spinSpeedTarget = 0.0f;
    float _degreesSinceLastSound = 0.0f;
    SoundHandle _loopSound;
};

}  // namespace qv
