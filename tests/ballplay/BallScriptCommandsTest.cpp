/*
 * Plays short input scripts one step at a time against an event log that the tests write
 * themselves. The fixture registers the ball commands in a table together with a shared state that
 * names the log. A script is then parsed with that table and handed to a player, and the tests
 * append event lines between steps to see when a wait ends, times out or fails. The last test
 * leaves the player out and calls the event counter directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ballplay/BallScriptCommands.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptCommandTable.h"
#include "platform/input/ScriptPlayer.h"

namespace qv {
namespace {

class BallScriptCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One file per test: ctest runs the tests of this fixture side by side.
        _path = std::string(QV_BINARY_DIR) + "/ballplay_script_events_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl";
        std::filesystem::remove(_path);
        // The commands and the fixture hold the same state object: a test can change the log path
        // after registration, and it reads the timeout flag back from here.
        _state = std::make_shared<BallScriptCommands::State>();
        _state->EventLogPath = _path;
        BallScriptCommands::Register(_table, _state);
    }
    void TearDown() override { std::filesystem::remove(_path); }

    void Append(const std::string& line) {
        // The stream closes when the function returns, so the line is in the file before the next
        // step of the player looks for it.
        std::ofstream out(_path, std::ios::app);
        out << line << "\n";
    }

    std::unique_ptr<ScriptPlayer> Play(const std::string& text) {
        const ScriptParseResult parsed = InputScript::Parse(text, "test", _table);
        // An ASSERT would not compile here, since it can only return from a void function. After a
        // parse error the test therefore goes on with whatever lines were parsed.
        EXPECT_TRUE(parsed.Ok) << parsed.Error;
        return std::make_unique<ScriptPlayer>(parsed.Lines, _table);
    }

    std::string _path;
    std::shared_ptr<BallScriptCommands::State> _state;
    ScriptCommandTable _table;
    InputSystem _input;
};

TEST_F(BallScriptCommandsTest, BadArgumentsAreFoundWhenTheScriptIsRead) {
    // Besides missing and non-numeric arguments, a frame count of 0 is refused for both the drag
    // and the wait. Drag offsets may be negative or fractional, as the good script below shows.
    for (const char* line : {"0 ball-drag 1 2", "0 ball-drag a 2 3", "0 ball-drag 1 2 0", "0 wait", "0 wait rest x",
                             "0 wait rest 0", "0 load"}) {
        EXPECT_FALSE(InputScript::Parse(line, "test", _table).Ok) << line;
    }
    EXPECT_TRUE(InputScript::Parse("0 ball-drag -10 -200.5 12\n0 wait rest 30\n0 load Hole1", "test", _table).Ok);
}

TEST_F(BallScriptCommandsTest, WaitFinishesOnANewLineOfItsEventOnly) {
    Append(R"({"event":"rest","frame":1})");
    auto player = Play("0 wait rest 100");
    player->Step(_input);
    player->Step(_input);
    EXPECT_FALSE(player->Finished()) << "a line from before the wait does not count";
    // The name "rest_other" begins with "rest", so this line proves that the whole event name is
    // compared.
    Append(R"({"event":"rest_other","frame":2})");
    Append(R"({"event":"launch","frame":2})");
    player->Step(_input);
    EXPECT_FALSE(player->Finished());
    Append(R"({"event":"rest","frame":3})");
    player->Step(_input);
    EXPECT_TRUE(player->Finished());
    EXPECT_FALSE(player->Failed());
    EXPECT_FALSE(_state->WaitTimedOut);
}

TEST_F(BallScriptCommandsTest, AWaitThatRunsOutOfFramesStopsTheRunForExitCodeThree) {
    auto player = Play("0 wait hole_entered 5");
    // Ten steps are more than the five frames the wait is given, so it has run out by the end of
    // the loop, and the bound keeps a wait that never ends from hanging the test.
    for (int i = 0; i < 10 && !player->Finished(); ++i) player->Step(_input);
    EXPECT_TRUE(player->Failed());
    EXPECT_TRUE(_state->WaitTimedOut);
    EXPECT_NE(player->Error().find("hole_entered"), std::string::npos);
    EXPECT_EQ(BallScriptCommands::WAIT_TIMEOUT_EXIT_CODE, 3);
}

TEST_F(BallScriptCommandsTest, WaitWithoutAnEventLogFailsAtOnce) {
    _state->EventLogPath.clear();
    auto player = Play("0 wait rest 5");
    player->Step(_input);
    EXPECT_TRUE(player->Failed());
    // A missing log counts as a failed command and not as a timeout, which keeps it apart from the
    // case with exit code 3.
    EXPECT_FALSE(_state->WaitTimedOut);
}

TEST_F(BallScriptCommandsTest, BallDragWithoutAPlayerCameraFails) {
    auto player = Play("0 ball-drag 0 -100 5");
    player->Step(_input);
    EXPECT_TRUE(player->Failed());
    EXPECT_NE(player->Error().find("no player camera"), std::string::npos);
}

TEST_F(BallScriptCommandsTest, ALineStillBeingWrittenIsCountedOnceItIsWhole) {
    {
        std::ofstream out(_path);
        out << R"({"event":"rest"})" << "\n" << R"({"event":"re)";
    }
    std::streamoff offset = 0;
    // The offset carries over from call to call. The first call counts the whole line and must
    // leave the offset before the unfinished one; the second then counts that line once, and the
    // third finds nothing new.
    EXPECT_EQ(BallScriptCommands::CountEvents(_path, "rest", offset), 1);
    {
        std::ofstream out(_path, std::ios::app);
        out << R"(st"})" << "\n";
    }
    EXPECT_EQ(BallScriptCommands::CountEvents(_path, "rest", offset), 1);
    EXPECT_EQ(BallScriptCommands::CountEvents(_path, "rest", offset), 0);
}

}  // namespace
}  // namespace qv
