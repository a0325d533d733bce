#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ballplay/GolfBall.h"
#include "ballplay/TestHole.h"
#include "gameflow/GameData.h"
#include "platform/audio/NullAudioManager.h"
#include "platform/math/Vector3.h"

namespace qv::balltest {

// Every test starts and ends with an empty engine and physics world, the game's layer names, the
// world and ball-play types registered, the game-flow statics reset, a null audio manager and a clock.
// Frames are fixed: Engine::RunFrame(1 / fps) with the physics at its 50 Hz.
class BallTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A game-flow object with its own data, so that the ball's statistics have somewhere to go.
    GameData& MakeGameFlow();
    // A recording audio manager that knows these sound groups (each 0.1 s long), so their plays show
    // in its calls as "play <name>".
    NullAudioManager& InstallSounds(const std::vector<std::string>& groups);
    static int CountCalls(const std::vector<std::string>& calls, const std::string& line);
    static int CountCallsStarting(const std::vector<std::string>& calls, const std::string& prefix);
    // A clock object; the game clock steps only while one exists.
    void MakeClock();

    void RunFrame(double fps = 60.0);
    void RunFrames(int count, double fps = 60.0);
    // Frames run until `done` holds after a frame (counted), or -1 after `limit` frames.
    int RunUntil(const std::function<bool()>& done, int limit, double fps = 60.0);

    // Event log lines written since the test began, by event name.
    int LoggedEvents(const std::string& event) const;
    std::vector<std::string> LoggedLines() const;

    std::string _logPath;
    double _realtime = 0.0;
};

}  // namespace qv::balltest
