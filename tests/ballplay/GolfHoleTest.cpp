/*
 * Checks when a cup is present and when its flag makes a sound. Secret cups are created under
 * different game modes and must stay active in free play alone, while the main cup is there in all
 * of them. The flag's loop is then followed through the null audio manager as wind appears, the
 * flag is hidden and shown, and the cup's object is switched off.
 */
#include "ballplay/GolfHole.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ballplay/TestHole.h"
#include "gameflow/GameScene.h"
#include "gameflow/HoleData.h"
#include "platform/core/GameObject.h"
#include "tests/ballplay/BallTest.h"
#include "world/WindObject.h"

namespace qv {
namespace {

using balltest::BallTest;

class GolfHoleTest : public BallTest {
protected:
    GolfHole* MakeSecretCup() {
        // The hole data is set while the object is inactive, so the cup already counts as secret
        // when it becomes active.
        GameObject* object = GameObject::Create("SecretCup");
        object->SetActive(false);
        GolfHole* cup = object->AddComponent<GolfHole>();
        cup->SecretHole = std::make_shared<HoleData>();
        object->SetActive(true);
        return cup;
    }
};

struct ModeCase {
    const char* Name;
    bool Championship, Timed, PassAndPlay, Online;
    bool Present;
};

class SecretCups : public GolfHoleTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SecretCups, ASecretCupIsOnlyThereInFreePlay) {
    const ModeCase& c = GetParam();
    // The scene has to exist before its mode flags can be set, and the flags must be set before
    // the cup is made, because its presence is checked right after its creation without running a
    // frame.
    MakeGameFlow();
    GameScene::Instance()->InChampionshipMode = c.Championship;
    GameScene::Instance()->InTimedMode = c.Timed;
    GameScene::InPassAndPlay = c.PassAndPlay;
    GameScene::InOnlineGame = c.Online;
    GolfHole* secret = MakeSecretCup();
    EXPECT_EQ(secret->GetGameObject()->ActiveSelf(), c.Present);
    GolfHole* main = TestHole::MakeCup(Vector3::Zero());
    EXPECT_TRUE(main->GetGameObject()->ActiveSelf()) << "the main cup is always there";
}

// The modes are switched on one at a time, so each has to remove the secret cup by itself.
// Combinations of modes are not covered.
INSTANTIATE_TEST_SUITE_P(Cases, SecretCups,
                         ::testing::Values(ModeCase{"FreePlay", false, false, false, false, true},
                                           ModeCase{"Championship", true, false, false, false, false},
                                           ModeCase{"TimedRun", false, true, false, false, false},
                                           ModeCase{"PassAndPlay", false, false, true, false, false},
                                           ModeCase{"Online", false, false, false, true, false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.Name); });

TEST_F(GolfHoleTest, TheWindyLoopPlaysOnlyWithWindAndStopsWithTheFlag) {
    NullAudioManager& audio = InstallSounds({"FlagWind"});
    GameScene::CurrentHole = std::make_shared<HoleData>();
    // This cup shows its flag before any wind object exists, so the order matters: with the wind
    // created first, its loop would be expected to play.
    GolfHole* calm = TestHole::MakeCup(Vector3::Zero());
    calm->WindyFlagSound = "FlagWind";
    calm->SetFlagActive(true);
    EXPECT_FALSE(audio.IsPlaying(calm->LoopSound())) << "no wind object: no loop";

    GameObject::Create("Wind")->AddComponent<WindObject>();
    // The rest of the test relies on the wind, so it stops here if the component has not
    // registered itself as the instance.
    ASSERT_NE(WindObject::WindInstance(), nullptr);
    GolfHole* cup = TestHole::MakeCup(Vector3(2.0f, 0.0f, 0.0f));
    cup->WindyFlagSound = "FlagWind";
    cup->SetFlagActive(true);
    // The loop sound is asked for again at every check and not kept in a variable, so the test
    // also holds if a restart gives the cup a new one.
    EXPECT_TRUE(audio.IsPlaying(cup->LoopSound()));
    cup->SetFlagActive(false);
    EXPECT_FALSE(audio.IsPlaying(cup->LoopSound()));
    EXPECT_FALSE(cup->FlagActive());
    cup->SetFlagActive(true);
    EXPECT_TRUE(audio.IsPlaying(cup->LoopSound())) << "showing it again restarts the loop";
    EXPECT_TRUE(cup->FlagActive());
    // The flag is still showing at this point, so the silence has to come from switching off the
    // object and not from SetFlagActive.
    cup->GetGameObject()->SetActive(false);
    EXPECT_FALSE(audio.IsPlaying(cup->LoopSound())) << "disabled with its object";
}

}  // namespace
}  // namespace qv
