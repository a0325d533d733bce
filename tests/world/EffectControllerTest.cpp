/*
 * Runs effects through their start, tint and stop paths, then checks the object's active state,
 * the particle system and its start colour after a set number of frames. MakeEffect builds the
 * effect; a test then sets colours, calls StartEffect or StopEffect and moves time on with Frame
 * or Frames. The tint is static state of EffectController, so a test sets it with SetFXColor and
 * the fixture resets it around each test. Start colours are set before StartEffect because the
 * frames after it move them towards the tint.
 */
#include "world/EffectController.h"

#include <gtest/gtest.h>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "tests/world/EnvironmentTest.h"

namespace qv {
namespace {

// A power of two, so the frame time and the 1/32 colour step taken from it are exact in binary and
// many frames add up without rounding drift. The 0.25 s particle lifetime is 16 of these frames.
constexpr double FRAME = 1.0 / 64.0;

class EffectControllerTest : public worldtest::EnvironmentTest {
protected:
    // An effect object with its particle system (20 a second, each living 0.25 s), woken as a scene
    // load wakes it.
    EffectController* MakeEffect(bool active, bool followTint, bool withParticles = true) {
        // Holds back waking until the function returns, so Active and UseStageFXColour, set after
        // AddComponent, already have their values when the effect wakes.
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Effect");
        if (withParticles) {
            ParticleSystem* system = object->AddComponent<ParticleSystem>();
            // Keeps the system from starting by itself, so IsPlaying in the tests shows what the
            // controller did.
            system->SetPlayOnAwake(false);
            system->SetEmissionRate(20.0f);
            system->SetStartLifetime(0.25f);
            system->SetStartSpeed(0.0f);
        }
        EffectController* effect = object->AddComponent<EffectController>();
        effect->Active = active;
        effect->UseStageFXColour = followTint;
        return effect;
    }
};

// Each colour channel moves on its own by at most MaxDelta, and alpha is left alone whatever the
// tint's alpha is. In the second case red is 0.1 away from 0 with a step of 0.25, so it lands on 0
// and does not overshoot. In the fourth, all three channels gain 0.125 although their targets
// differ.
TEST_F(EffectControllerTest, TintTowardsTable) {
    struct Case {
        Color Current, Tint;
        float MaxDelta;
        Color Expected;
    };
    const Case cases[] = {
        {Color(1, 1, 1, 0.5f), Color(0, 0, 0, 1), 0.25f, Color(0.75f, 0.75f, 0.75f, 0.5f)},  // alpha stays
        {Color(0.1f, 0.9f, 0.5f, 1), Color(0, 1, 0.5f, 0), 0.25f, Color(0, 1, 0.5f, 1)},      // never past
        {Color(0.2f, 0.4f, 0.6f, 1), Color(0.2f, 0.4f, 0.6f, 1), 0.5f, Color(0.2f, 0.4f, 0.6f, 1)},
        {Color(0, 0, 0, 1), Color(1, 0.5f, 0.25f, 1), 0.125f, Color(0.125f, 0.125f, 0.125f, 1)},
        {Color(0.3f, 0.3f, 0.3f, 1), Color(1, 0, 0.3f, 1), 0.0f, Color(0.3f, 0.3f, 0.3f, 1)},
    };
    for (const Case& c : cases) {
        const Color got = EffectController::TintTowards(c.Current, c.Tint, c.MaxDelta);
        EXPECT_FLOAT_EQ(got.r, c.Expected.r);
        EXPECT_FLOAT_EQ(got.g, c.Expected.g);
        EXPECT_FLOAT_EQ(got.b, c.Expected.b);
        EXPECT_FLOAT_EQ(got.a, c.Expected.a);
    }
}

// The alpha of 0.75 differs from the tint's, so a change to it would show. Frame 1 expects 1 -
// 1/32 = 0.96875, frame 16 expects 0.5 and frame 32 expects 0.
TEST_F(EffectControllerTest, WhiteFadesToABlackTintInHalfASecondOfFrames) {
    EffectController* effect = MakeEffect(false, true);
    EXPECT_FALSE(effect->GetGameObject()->ActiveSelf()) << "an inactive effect waits switched off";
    effect->particles->SetStartColor(Color(1, 1, 1, 0.75f));
    EffectController::SetFXColor(Color::Black());
    effect->StartEffect();
    EXPECT_TRUE(effect->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(effect->particles->IsPlaying());
    // 2 × 1/64 a frame: 1/32 less in each channel every frame from the next one on.
    for (int frame = 1; frame <= 32; ++frame) {
        Frame(FRAME);
        const Color c = effect->particles->StartColor();
        const float expected = 1.0f - static_cast<float>(frame) / 32.0f;
        ASSERT_FLOAT_EQ(c.r, expected) << frame;
        ASSERT_FLOAT_EQ(c.g, expected) << frame;
        ASSERT_FLOAT_EQ(c.b, expected) << frame;
        ASSERT_FLOAT_EQ(c.a, 0.75f) << frame;
    }
    // Black is reached by now; the extra frames check that the colour rests there and does not go
    // below 0.
    Frames(10, FRAME);
    EXPECT_EQ(effect->particles->StartColor(), Color(0, 0, 0, 0.75f));
}

// The second tint is set while the effect is running and is still followed, so the effect must
// read the shared tint as it goes and not keep the one from its start.
TEST_F(EffectControllerTest, TintChangesAreFollowedAndEqualColoursStayPut) {
    EffectController* effect = MakeEffect(false, true);
    effect->particles->SetStartColor(Color(0.5f, 0.5f, 0.5f, 1));
    EffectController::SetFXColor(Color(0.5f, 0.5f, 0.5f, 1));
    effect->StartEffect();
    Frames(20, FRAME);
    EXPECT_EQ(effect->particles->StartColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EffectController::SetFXColor(Color(1, 0, 0.5f, 1));
    Frames(8, FRAME);  // 8 × 1/32 = 0.25
    const Color c = effect->particles->StartColor();
    EXPECT_FLOAT_EQ(c.r, 0.75f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
}

// 40 frames are more than the 32 that a fade from white to black takes, so a colour that followed
// the tint would have reached black by the end.
TEST_F(EffectControllerTest, WithoutTheStageColourTheStartColourStays) {
    EffectController* effect = MakeEffect(false, false);
    effect->particles->SetStartColor(Color::White());
    EffectController::SetFXColor(Color::Black());
    effect->StartEffect();
    Frames(40, FRAME);
    EXPECT_EQ(effect->particles->StartColor(), Color::White());
}

// UseStageFXColour is on here too, yet the colour stays white: an effect already active when it
// wakes plays at once, without StartEffect, and leaves its colour alone. The tint is set before
// waking, so it is in place from the first moment.
TEST_F(EffectControllerTest, AnEffectActiveInTheSceneStartsWithItAndDoesNotFollowTheTint) {
    EffectController::SetFXColor(Color::Black());
    EffectController* effect = MakeEffect(true, true);
    EXPECT_TRUE(effect->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(effect->Active);
    EXPECT_TRUE(effect->particles->IsPlaying());
    Frames(40, FRAME);
    EXPECT_EQ(effect->particles->StartColor(), Color::White());
}

TEST_F(EffectControllerTest, StoppingLetsTheParticlesFadeThenSwitchesTheObjectOff) {
    EffectController* effect = MakeEffect(false, false);
    effect->StartEffect();
    // 20 frames are 0.3125 s, enough at 20 particles a second for some to be alive when the effect
    // stops.
    Frames(20, FRAME);
    ASSERT_GT(effect->particles->ParticleCount(), 0);
    effect->StopEffect();
    EXPECT_FALSE(effect->Active);
    EXPECT_FALSE(effect->particles->IsPlaying());
    EXPECT_TRUE(effect->GetGameObject()->ActiveSelf()) << "its particles are still fading";
    // 8 frames are 0.125 s, half a lifetime, so the newest particles still live and the object has
    // to stay on. The 12 frames after that bring the wait to 0.3125 s.
    Frames(8, FRAME);
    EXPECT_TRUE(effect->GetGameObject()->ActiveSelf());
    Frames(12, FRAME);  // past the 0.25 s lifetime
    EXPECT_EQ(effect->particles->ParticleCount(), 0);
    EXPECT_FALSE(effect->GetGameObject()->ActiveSelf());
}

// The restart comes 4 frames (0.0625 s) after the stop, while particles are still alive. It must
// cancel the pending switch-off, and the 40 frames that follow (0.625 s) run well past the point
// where that would have happened.
TEST_F(EffectControllerTest, StartingAgainWhileFadingKeepsTheObjectOn) {
    EffectController* effect = MakeEffect(false, false);
    effect->StartEffect();
    Frames(20, FRAME);
    effect->StopEffect();
    Frames(4, FRAME);
    effect->StartEffect();
    Frames(40, FRAME);
    EXPECT_TRUE(effect->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(effect->particles->IsPlaying());
    EXPECT_GT(effect->particles->ParticleCount(), 0);
}

// With no particle system there is nothing to wait for, so StopEffect switches the object off
// within the call. The tint flag is on, so the five frames also check that following the tint
// copes with having no system.
TEST_F(EffectControllerTest, WithoutParticlesStoppingSwitchesOffAtOnce) {
    EffectController* effect = MakeEffect(false, true, false);
    effect->StartEffect();
    EXPECT_TRUE(effect->GetGameObject()->ActiveSelf());
    Frames(5, FRAME);
    effect->StopEffect();
    EXPECT_FALSE(effect->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(effect->Active);
}

TEST_F(EffectControllerTest, StoppingAnInactiveEffectDoesNothing) {
    EffectController* effect = MakeEffect(false, false);
    // Switched on by hand while Active stays false. StopEffect goes by Active, not by the object's
    // state, and so leaves the object on.
    effect->GetGameObject()->SetActive(true);
    effect->StopEffect();
    EXPECT_TRUE(effect->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(effect->Active);
}

}  // namespace
}  // namespace qv
