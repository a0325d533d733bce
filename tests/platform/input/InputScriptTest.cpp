/*
 * Checks frame-timed input scripts from text to effect: text is parsed into numbered lines against
 * a command table, and a player then runs those lines frame by frame into an InputSystem. The
 * parse tests look at the result's lines, error text and exit code. The timing tests swap in small
 * commands that write the frame they ran in to a Trace, so a schedule can be compared as data.
 * Running tests repeat one frame order, BeginFrame, then the player's Step, then Update, and read
 * the input state after that.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/InputScriptCommands.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptPlayer.h"

namespace qv {
namespace {

constexpr float DT = 1.0f / 60.0f;

ScriptCommandTable StandardTable() {
    return InputScriptCommands::Table([](const std::string&) {}, [] {});
}

TEST(InputScriptParse, LinesCommentsAndBlankLines) {
    const ScriptCommandTable table = StandardTable();
    const ScriptParseResult r = InputScript::Parse(
        "# a whole-line comment\n"
        "\n"
        "0 touch-down 10 20\n"
        "   \t  \n"
        "  5   touch-move 11.5 -3   # trailing comment\n"
        "2 key-down left shift\r\n"
        "1 quit",
        "s.txt", table);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.ExitCode(), 0);
    ASSERT_EQ(r.Lines.size(), 4u);
    EXPECT_EQ(r.Lines[0].Number, 3);
    EXPECT_EQ(r.Lines[0].Delay, 0);
    EXPECT_EQ(r.Lines[0].Command, "touch-down");
    EXPECT_EQ(r.Lines[0].Args, (ScriptArgs{"10", "20"}));
    EXPECT_EQ(r.Lines[1].Number, 5);
    EXPECT_EQ(r.Lines[1].Delay, 5);
    EXPECT_EQ(r.Lines[1].Args, (ScriptArgs{"11.5", "-3"}));
    EXPECT_EQ(r.Lines[2].Number, 6);
    // Arguments split at whitespace, so a two-word key name arrives as two entries. The last one
    // must equal "shift" exactly, which fails if the carriage return stays attached.
    EXPECT_EQ(r.Lines[2].Args, (ScriptArgs{"left", "shift"}));
    EXPECT_EQ(r.Lines[3].Number, 7);
}

TEST(InputScriptParse, EmptyScriptIsFine) {
    const ScriptParseResult r = InputScript::Parse("", "e.txt", StandardTable());
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.Lines.empty());
}

TEST(InputScriptParse, EveryCommandOfTheInputLayerIsKnown) {
    const ScriptCommandTable table = StandardTable();
    for (const char* name : {"touch-down", "touch-move", "touch-up", "mouse-down", "mouse-up", "mouse-move", "wheel",
                             "key-down", "key-up", "axis", "button-down", "button-up", "screenshot", "quit"}) {
        EXPECT_NE(table.Find(name), nullptr) << name;
    }
}

TEST(InputScriptParse, BadLinesAreReportedWithTheirNumberAndExitCode2) {
    struct Case {
        const char* Text;
        int Line;
        const char* Fragment;
    };
    const Case cases[] = {
        {"0 jump 1 2", 1, "unknown command \"jump\""},
        {"# ok\n0 quit\nx quit", 3, "\"x\" is no frame delay"},
        {"-1 quit", 1, "no frame delay"},
        {"1.5 quit", 1, "no frame delay"},
        {"0 quit\n\n3", 3, "a delay without a command"},
        {"0 touch-down 10", 1, "takes 2 arguments, got 1"},
        {"0 touch-up 10 20 30", 1, "takes 2 arguments"},
        {"0 touch-move ten 20", 1, "\"ten\" is not a number"},
        {"0 mouse-down 3 1 1", 1, "no mouse button"},
        {"0 mouse-up 0 1", 1, "takes 3 arguments"},
        {"0 mouse-move 1 nan", 1, "not a number"},
        {"0 wheel", 1, "takes 1 argument, got 0"},
        {"0 key-down", 1, "no key name"},
        {"0 key-up lefft", 1, "unknown key \"lefft\""},
        {"0 axis Horiz", 1, "takes 2 arguments"},
        {"0 axis Horiz fast", 1, "not a number"},
        {"0 button-down", 1, "takes 1 argument"},
        {"0 screenshot", 1, "takes 1 argument"},
        {"0 quit now", 1, "takes 0 arguments"},
    };
    const ScriptCommandTable table = StandardTable();
    for (const Case& c : cases) {
        const ScriptParseResult r = InputScript::Parse(c.Text, "bad.txt", table);
        EXPECT_FALSE(r.Ok) << c.Text;
        EXPECT_EQ(r.ExitCode(), 2) << c.Text;
        EXPECT_EQ(r.ErrorLine, c.Line) << c.Text;
        EXPECT_NE(r.Error.find("bad.txt:" + std::to_string(c.Line) + ": "), std::string::npos) << r.Error;
        EXPECT_NE(r.Error.find(c.Fragment), std::string::npos) << r.Error;
        // One bad line empties the whole result, including commands that stood before it, so a
        // caller cannot run half a script.
        EXPECT_TRUE(r.Lines.empty()) << c.Text;
    }
}

TEST(InputScriptParse, UsageIsNamedInArgumentErrors) {
    const ScriptParseResult r = InputScript::Parse("0 mouse-down 0 1", "u.txt", StandardTable());
    EXPECT_NE(r.Error.find("usage: mouse-down B X Y"), std::string::npos) << r.Error;
}

TEST(InputScriptParse, MissingFileExits2) {
    const ScriptParseResult r = InputScript::Load("/nonexistent/script.txt", StandardTable());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.ExitCode(), 2);
    EXPECT_NE(r.Error.find("/nonexistent/script.txt"), std::string::npos);
}

// --- Timing and multi-frame commands ----------------------------------------------------------

struct Trace {
    std::vector<std::pair<std::string, long>> Runs;   // (argument, frame) for every run of "mark"
};

// A table with "mark NAME" (finishes at once), "hold N" (runs N frames) and "fail" (cannot be done).
ScriptCommandTable TimingTable(Trace& trace) {
    // The handlers keep a reference to trace, so the Trace must outlive the table and whatever
    // runs its commands; the tests declare it first.
    ScriptCommandTable table;
    table.Register({"mark", "mark NAME",
                    [](const ScriptArgs& a) { return a.size() == 1 ? std::string() : std::string("one name"); },
                    [&trace](ScriptContext& c, const ScriptArgs& a) {
                        trace.Runs.emplace_back(a[0], c.Frame);
                        return ScriptStatus::Finished;
                    }});
    // A command that returns Running is called again in the next frame with Tick one higher. With
    // "hold 3", ticks 0 and 1 give 1 < 3 and 2 < 3 and keep running, and tick 2 gives 3 < 3, which
    // is false, so it finishes in its third frame. The check refuses zero, negative counts and
    // words, since atoi turns a word into 0.
    table.Register({"hold", "hold N",
                    [](const ScriptArgs& a) {
                        return a.size() == 1 && std::atoi(a[0].c_str()) > 0 ? std::string() : std::string("N > 0");
                    },
                    [&trace](ScriptContext& c, const ScriptArgs& a) {
                        trace.Runs.emplace_back("hold tick " + std::to_string(c.Tick), c.Frame);
                        return c.Tick + 1 < std::atoi(a[0].c_str()) ? ScriptStatus::Running : ScriptStatus::Finished;
                    }});
    // No argument check is given, so the line parses and the failure arises only when the command
    // runs. The handler leaves the reason in Error before it returns Failed, and the player's own
    // message must include it.
    table.Register({"fail", "fail", nullptr, [](ScriptContext& c, const ScriptArgs&) {
                        c.Error = "the scene does not exist";
                        return ScriptStatus::Failed;
                    }});
    return table;
}

void Play(ScriptPlayer& player, InputSystem& input, int frames) {
    // frames is an upper bound, not a fixed count: the loop ends once the script is done, so a
    // test may pass 50 for an 11-frame script, and a script that never finishes still cannot hang
    // the test.
    for (int i = 0; i < frames && !player.Finished(); ++i) {
        input.BeginFrame(DT);
        player.Step(input);
        input.Update();
    }
}

TEST(ScriptPlayerTiming, DelaysCountFromThePreviousCommandsEnd) {
    Trace trace;
    const ScriptCommandTable table = TimingTable(trace);
    const ScriptParseResult r = InputScript::Parse(
        "2 mark a\n"    // frame 2 (counted from the first frame, 0)
        "0 mark b\n"    // the same frame
        "3 mark c\n"    // frame 5
        "1 hold 3\n"    // runs in frames 6, 7 and 8
        "0 mark d\n"    // frame 8, where hold finished
        "2 mark e\n",   // frame 10
        "t.txt", table);
    ASSERT_TRUE(r.Ok) << r.Error;
    ScriptPlayer player(r.Lines, table);
    InputSystem input;
    Play(player, input, 50);
    EXPECT_TRUE(player.Finished());
    EXPECT_FALSE(player.Failed());
    EXPECT_EQ(player.ExitCode(), 0);
    const std::vector<std::pair<std::string, long>> expected = {
        {"a", 2}, {"b", 2}, {"c", 5}, {"hold tick 0", 6}, {"hold tick 1", 7}, {"hold tick 2", 8}, {"d", 8}, {"e", 10}};
    EXPECT_EQ(trace.Runs, expected);
    // Frames is a count while frame numbers start at 0, so a last command in frame 10 makes 11.
    EXPECT_EQ(player.Frames(), 11);
}

TEST(ScriptPlayerTiming, FirstLineWithDelay0RunsInTheFirstFrame) {
    Trace trace;
    const ScriptCommandTable table = TimingTable(trace);
    ScriptPlayer player(InputScript::Parse("0 mark a", "t.txt", table).Lines, table);
    InputSystem input;
    Play(player, input, 1);
    EXPECT_EQ(trace.Runs, (std::vector<std::pair<std::string, long>>{{"a", 0}}));
    EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayerTiming, AFailingCommandStopsTheRunWithItsLineAndExitCode2) {
    Trace trace;
    const ScriptCommandTable table = TimingTable(trace);
    ScriptPlayer player(InputScript::Parse("0 mark a\n# x\n1 fail\n0 mark never", "t.txt", table).Lines, table);
    InputSystem input;
    LogCapture log;
    Play(player, input, 10);
    EXPECT_TRUE(player.Finished());
    EXPECT_TRUE(player.Failed());
    EXPECT_EQ(player.ExitCode(), 2);
    EXPECT_NE(player.Error().find("line 3"), std::string::npos) << player.Error();
    EXPECT_NE(player.Error().find("the scene does not exist"), std::string::npos);
    // Only "mark a" has run: a failure ends the script, and the delay-0 command after it is
    // dropped.
    EXPECT_EQ(trace.Runs.size(), 1u);
    EXPECT_TRUE(log.Contains("line 3", LogLevel::Error));
}

TEST(ScriptPlayerTiming, LaterLayersRegisterCommandsWithTheirOwnChecks) {
    Trace trace;
    ScriptCommandTable table = StandardTable();
    table.Register({"load", "load SCENE",
                    [](const ScriptArgs& a) { return a.size() == 1 ? std::string() : std::string("one scene name"); },
                    [&trace](ScriptContext& c, const ScriptArgs& a) {
                        trace.Runs.emplace_back(a[0], c.Frame);
                        return ScriptStatus::Finished;
                    }});
    const ScriptParseResult bad = InputScript::Parse("0 quit\n1 load", "g.txt", table);
    EXPECT_EQ(bad.ErrorLine, 2);
    EXPECT_NE(bad.Error.find("one scene name"), std::string::npos);
    const ScriptParseResult good = InputScript::Parse("1 load Course1\n0 touch-down 1 1", "g.txt", table);
    ASSERT_TRUE(good.Ok) << good.Error;
    ScriptPlayer player(good.Lines, table);
    InputSystem input;
    Play(player, input, 5);
    // load runs in frame 1 and touch-down follows in the same frame. Play stops there, before
    // another BeginFrame, so the finger is still down and counts as one touch.
    EXPECT_EQ(trace.Runs, (std::vector<std::pair<std::string, long>>{{"Course1", 1}}));
    EXPECT_EQ(input.TouchCount(), 1);
}

// --- A whole scripted run ---------------------------------------------------------------------

TEST(ScriptPlayerRun, PressesDragsAndReleases) {
    std::vector<std::string> shots;
    int quits = 0;
    const ScriptCommandTable table =
        InputScriptCommands::Table([&](const std::string& file) { shots.push_back(file); }, [&] { ++quits; });
    const ScriptParseResult r = InputScript::Parse(
        "# press, drag and release with the mouse as a finger\n"
        "0 mouse-move 100 100\n"
        "1 mouse-down 0 100 100\n"
        "1 mouse-move 150 120\n"
        "1 mouse-move 200 140\n"
        "1 mouse-up 0 200 140\n"
        "0 key-down space\n"
        "1 key-up space\n"
        "2 button-down PadA\n"
        "1 button-up PadA\n"
        "0 axis Horiz 0.5\n"
        "1 touch-down 10 10\n"
        "1 touch-move 20 30\n"
        "1 touch-up 20 30\n"
        "0 wheel 2\n"
        "1 screenshot shot.png\n"
        "0 quit\n",
        "run.txt", table);
    ASSERT_TRUE(r.Ok) << r.Error;
    ScriptPlayer player(r.Lines, table);
    InputSystem input;

    // Edges such as Began or button-down last one frame, so each frame is copied into a Seen and
    // checked after the loop.
    struct Seen {
        int Touches;
        TouchPhase Phase;
        Vector2 Position;
        bool MouseDown, MouseUp, PadADown, PadAHeld, PadAUp;
        float Horiz;
        float Scroll;
    };
    std::vector<Seen> frames;
    while (!player.Finished() && frames.size() < 100) {
        input.BeginFrame(DT);
        player.Step(input);
        input.Update();
        // The values fill Seen by position and must keep its field order. Without a touch the
        // phase is set to Canceled, a value the checks below never expect, so a missing touch
        // cannot pass as Began, Moved or Ended.
        Seen s{input.TouchCount(),
               input.TouchCount() > 0 ? input.GetTouch(0).Phase : TouchPhase::Canceled,
               input.TouchCount() > 0 ? input.GetTouch(0).Position : Vector2(),
               input.GetMouseButtonDown(0),
               input.GetMouseButtonUp(0),
               input.GetButtonDown("PadA"),
               input.GetButton("PadA"),
               input.GetButtonUp("PadA"),
               input.GetAxis("Horiz"),
               input.MouseScrollDelta().y};
        frames.push_back(s);
    }
    // The delays add up to 12, so the last command runs in frame 12, and frames 0 to 12 are 13.
    ASSERT_EQ(frames.size(), 13u);
    EXPECT_EQ(frames[0].Touches, 0);
    // The touch commands in frames 9 to 11 must not move the mouse, so it stays where the button
    // was released.
    EXPECT_EQ(input.MousePosition(), Vector2(200, 140));

    // The press.
    EXPECT_TRUE(frames[1].MouseDown);
    EXPECT_EQ(frames[1].Touches, 1);
    EXPECT_EQ(frames[1].Phase, TouchPhase::Began);
    EXPECT_EQ(frames[1].Position, Vector2(100, 100));
    // The drag.
    EXPECT_EQ(frames[2].Phase, TouchPhase::Moved);
    EXPECT_EQ(frames[2].Position, Vector2(150, 120));
    EXPECT_EQ(frames[3].Phase, TouchPhase::Moved);
    EXPECT_EQ(frames[3].Position, Vector2(200, 140));
    // The release, and the confirm key in the same frame.
    EXPECT_TRUE(frames[4].MouseUp);
    EXPECT_EQ(frames[4].Phase, TouchPhase::Ended);
    // The script presses space, not PadA; the default bindings turn the key into the button.
    EXPECT_TRUE(frames[4].PadADown);
    EXPECT_TRUE(frames[5].PadAUp);
    EXPECT_FALSE(frames[5].PadAHeld);
    EXPECT_EQ(frames[5].Touches, 0);
    // The named button, held for one frame.
    EXPECT_FALSE(frames[6].PadAHeld);
    EXPECT_TRUE(frames[7].PadADown);
    EXPECT_TRUE(frames[8].PadAUp);
    // The axis is set in frame 8 and keeps its value up to the last frame, whereas the wheel
    // amount is gone one frame after it was turned.
    EXPECT_FLOAT_EQ(frames[7].Horiz, 0.0f);
    EXPECT_FLOAT_EQ(frames[8].Horiz, 0.5f);
    EXPECT_FLOAT_EQ(frames[12].Horiz, 0.5f);
    // A finger of its own.
    EXPECT_EQ(frames[9].Phase, TouchPhase::Began);
    EXPECT_EQ(frames[9].Position, Vector2(10, 10));
    EXPECT_EQ(frames[10].Phase, TouchPhase::Moved);
    EXPECT_EQ(frames[11].Phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(frames[11].Scroll, 2.0f);
    EXPECT_FLOAT_EQ(frames[12].Scroll, 0.0f);

    EXPECT_EQ(shots, (std::vector<std::string>{"shot.png"}));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(player.Failed());
}

}  // namespace
}  // namespace qv
