/*
 * Runs scene loads through whole engine frames and compares the recorded component callbacks, the
 * active scene and the load events with what is expected. The fixture installs a source that fills
 * a new scene and returns whether it succeeded. A requested load takes effect only as frames run,
 * so the tests ask first, call RunFrames and then look. A source that fails or throws must leave
 * the current scene in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "CoreTestFixture.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace qv::coretest {
namespace {

// A scene source that knows "Level" (two recorded objects, one a child) and fails every other name.
class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::SetSceneSource([this](const std::string& name, Scene& scene) {
            // Counts every call, failed ones too, so that a test can tell whether the source was
            // asked at all.
            ++Builds;
            if (name != "Level") return false;
            BuiltInto = &scene;
            // No scene is named here: objects made while the source runs go into the scene being
            // built, which the check on the flag's scene confirms.
            Recorder* tee = MakeRecorded("tee");
            MakeRecorded("flag", tee->GetTransform());
            return true;
        });
        SceneManager::OnSceneLoaded.Add([this](Scene& scene) { Loaded.push_back(scene.Name()); });
    }

    int Builds = 0;
    Scene* BuiltInto = nullptr;
    std::vector<std::string> Loaded;
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    // Held through a Ref because the load destroys it: a Ref then reads as false, where a raw
    // pointer would dangle. The other object survives the load, so a plain pointer will do for it.
    Ref<Recorder> old = MakeRecorded("old");
    Recorder* kept = MakeRecorded("kept");
    DontDestroyOnLoad(kept->GetGameObject());
    RunFrames(1);
    // Empties the record, so the comparison below begins with the frame that asks for the load.
    Calls.Take();

    kept->Actions["Update"] = [](Recorder& self) {
        self.Actions.erase("Update");
        SceneManager::LoadScene("Level");
    };
    RunFrames(1);
    EXPECT_EQ(Calls.Take(), (Lines{"old.Update", "kept.Update", "old.LateUpdate", "kept.LateUpdate",
                                   "old.OnDisable", "old.OnDestroy", "tee.Awake", "tee.OnEnable", "flag.Awake",
                                   "flag.OnEnable"}))
        << "the old scene runs its whole frame; the new one wakes after the old one is gone";
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<Recorder>(kept));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Level");
    EXPECT_EQ(BuiltInto, &SceneManager::ActiveScene());
    // Only tee is a root, since flag is its child and the surviving object doesn't count towards
    // this scene.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 1u);
    EXPECT_EQ(GameObject::Find("flag")->GetScene().Name(), "Level");
    EXPECT_EQ(Loaded, std::vector<std::string>{"Level"});

    // The new objects got Awake and OnEnable at the end of the last frame; their Start comes in
    // this one, before any Update.
    RunFrames(1);
    EXPECT_EQ(Calls.Take(), (Lines{"tee.Start", "flag.Start", "kept.Update", "tee.Update", "flag.Update",
                                   "kept.LateUpdate", "tee.LateUpdate", "flag.LateUpdate"}));
    EXPECT_EQ(Loaded.size(), 1u) << "raised once";
}

TEST_F(SceneManagerTest, ABadSceneKeepsTheCurrentOneAndLogs) {
    struct Case {
        const char* Why;
        SceneManager::SceneSource Source;
        const char* Logged;
    };
    const std::vector<Case> cases = {
        {"unknown name",
         [this](const std::string&, Scene&) {
             // Fails after an object has already been made, so the partly filled scene has to be
             // discarded without waking it.
             MakeRecorded("half-built");
             return false;
         },
         "could not be loaded"},
        {"source throws",
         [this](const std::string&, Scene&) -> bool {
             MakeRecorded("half-built");
             throw std::runtime_error("broken file");
         },
         "broken file"},
        {"no source", nullptr, "no scene source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        Engine::Reset();
        Loaded.clear();
        SceneManager::OnSceneLoaded.Add([this](Scene& scene) { Loaded.push_back(scene.Name()); });
        SceneManager::SetSceneSource(c.Source);
        Ref<Recorder> current = MakeRecorded("current");
        Scene* before = &SceneManager::ActiveScene();
        Calls.Take();

        LogCapture capture;
        SceneManager::LoadScene("Nowhere");
        // The failure comes up within this frame, yet the current object still gets its full
        // Start, Update and LateUpdate.
        RunFrames(1);
        EXPECT_TRUE(capture.Contains("Nowhere", LogLevel::Error));
        EXPECT_TRUE(capture.Contains(c.Logged, LogLevel::Error));
        EXPECT_EQ(&SceneManager::ActiveScene(), before);
        EXPECT_TRUE(current);
        EXPECT_EQ(GameObject::Find("half-built"), nullptr);
        EXPECT_EQ(Calls.Take(), (Lines{"current.Start", "current.Update", "current.LateUpdate"}))
            << "the half-built objects never woke";
        EXPECT_TRUE(Loaded.empty());
    }
}

TEST_F(SceneManagerTest, AsyncLoadCompletesOverFrames) {
    auto operation = SceneManager::LoadSceneAsync("Level");
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 0.0f);

    std::vector<float> progress;
    int frames = 0;
    // The limit of 10 frames keeps a load that never completes from hanging the test.
    while (!operation->IsDone() && frames < 10) {
        RunFrames(1);
        ++frames;
        progress.push_back(operation->Progress());
        if (!operation->IsDone()) {
            EXPECT_NE(SceneManager::ActiveScene().Name(), "Level");
        }
    }
    EXPECT_GT(frames, 1) << "not done at the end of the first frame";
    ASSERT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_EQ(operation->Progress(), 1.0f);
    // Equal neighbours count as sorted, so progress may stand still but must not fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Level");
    EXPECT_EQ(Loaded, std::vector<std::string>{"Level"});
}

TEST_F(SceneManagerTest, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    auto operation = SceneManager::LoadSceneAsync("Level");
    operation->AllowSceneActivation = false;
    RunFrames(20);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    // Holding back activation holds back building too: after 20 frames the source hasn't been
    // called once. When activation is allowed, a single frame both builds and activates the scene.
    EXPECT_EQ(Builds, 0);
    operation->AllowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Level");
}

TEST_F(SceneManagerTest, FailedAsyncLoadEndsDoneButUnsuccessful) {
    LogCapture capture;
    auto operation = SceneManager::LoadSceneAsync("Nowhere");
    RunFrames(5);
    EXPECT_TRUE(operation->IsDone());
    // Done means only that the operation is over; whether the scene was loaded has to be asked
    // separately.
    EXPECT_FALSE(operation->Succeeded());
    EXPECT_TRUE(capture.Contains("Nowhere", LogLevel::Error));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Untitled");
}

TEST_F(SceneManagerTest, ALoadAskedForWhileLoadingWaitsForTheNextFrame) {
    SceneManager::SetSceneSource([this](const std::string&, Scene&) {
        ++Builds;
        // Asks for another load from inside the one in progress. If that were served in the same
        // frame, loading would never end; held back a frame, three frames give exactly three
        // builds and three events.
        SceneManager::LoadScene("Level");
        return true;
    });
    SceneManager::LoadScene("Level");
    RunFrames(3);
    EXPECT_EQ(Builds, 3) << "one load per frame, however the source insists";
    EXPECT_EQ(Loaded.size(), 3u);
}

TEST_F(SceneManagerTest, ScenesAreFoundByName) {
    EXPECT_EQ(SceneManager::GetSceneByName("Untitled"), &SceneManager::ActiveScene());
    EXPECT_EQ(SceneManager::GetSceneByName(SceneManager::PERSISTENT_SCENE_NAME), &SceneManager::PersistentScene());
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    SceneManager::LoadScene("Level");
    RunFrames(1);
    Scene* level = SceneManager::GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsLoaded());
    // The replaced scene can't be found by name any more, although a pointer to an unloaded scene
    // may still be used, as the second load shows.
    EXPECT_EQ(SceneManager::GetSceneByName("Untitled"), nullptr);
    // Loading the same scene again builds a fresh copy; the old one stays a valid, unloaded scene.
    SceneManager::LoadScene("Level");
    RunFrames(1);
    EXPECT_FALSE(level->IsLoaded());
    // Both copies carry the same name, and the lookup must return the loaded one.
    EXPECT_NE(SceneManager::GetSceneByName("Level"), level);
    // Unloading took its objects away, so the old scene remains as an empty shell.
    EXPECT_EQ(level->RootCount(), 0u);
}

}  // namespace
}  // namespace qv::coretest
