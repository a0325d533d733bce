/*
 * Feeds small input scripts to the headless game and checks how the run ends. Each test writes
 * into its own fresh folder, starts the game with that script and reads the exit code: 0 for a
 * good run, 2 for a script that is malformed or absent.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "E2eSupport.h"

namespace qv::e2e {
namespace {

std::string WriteScript(const std::string& dir, const std::string& text) {
    const std::string path = dir + "/script.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game opens it.
    std::ofstream(path) << text;
    return path;
}

TEST(Script, PressDragReleaseAndQuitEndsTheRun) {
    const std::string dir = FreshDir("script-ok");
    const std::string script = WriteScript(dir,
                                           "# a drag across the screen, then a key press\n"
                                           "1 touch-down 100 100\n"
                                           "2 touch-move 200 150\n"
                                           "2 touch-up 200 150\n"
                                           "1 key-down space\n"
                                           "1 key-up space\n"
                                           "3 quit\n");
    RunResult r = RunGame("--headless --frames 100000 --script '" + script + "' --data-dir '" + dir + "/data'");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
}

TEST(Script, ABadLineIsReportedWithItsNumberAndExitsTwo) {
    const std::string dir = FreshDir("script-bad");
    const std::string script = WriteScript(dir, "1 touch-down 10 10\n2 fly-away 3\n");
    RunResult r = RunGame("--headless --frames 10 --script '" + script + "' --data-dir '" + dir + "/data'");
    EXPECT_EQ(r.ExitCode, 2);
    // The unknown command is on the second line, so the message has to contain that number after a
    // colon.
    EXPECT_NE(r.Output.find(":2"), std::string::npos) << r.Output;
}

TEST(Script, AMissingScriptFileExitsTwo) {
    const std::string dir = FreshDir("script-missing");
    RunResult r = RunGame("--headless --frames 10 --script '" + dir + "/nope.txt' --data-dir '" + dir + "/data'");
    EXPECT_EQ(r.ExitCode, 2) << r.Output;
}

}  // namespace
}  // namespace qv::e2e
