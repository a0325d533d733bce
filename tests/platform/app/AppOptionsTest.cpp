/*
 * Exercises the parsing of command line arguments into AppOptions. The result either carries the
 * options to run with, or has Exit set along with an exit code and text to print: code 0 for help
 * and version, code 2 for arguments that cannot be used.
 */
#include "platform/app/AppOptions.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct BadCase {
    std::vector<std::string> Args;
    // Text the output must contain, here the option at fault, so that the user can see what to
    // correct.
    const char* Mentions;
};

TEST(AppOptions, DefaultsWithoutArguments) {
    AppOptionsResult r = ParseAppOptions({});
    EXPECT_FALSE(r.Exit);
    EXPECT_FALSE(r.Options.Headless);
    // Frames is optional, so having no frame limit given is distinct from any number.
    EXPECT_FALSE(r.Options.Frames.has_value());
    EXPECT_EQ(r.Options.Width, 1280);
    EXPECT_EQ(r.Options.Height, 720);
    EXPECT_EQ(r.Options.Fps, 60);
    EXPECT_TRUE(r.Options.DataDir.empty());
}

TEST(AppOptions, ReadsEveryOption) {
    AppOptionsResult r = ParseAppOptions({"--headless", "--frames", "120", "--size", "640x480", "--fps", "30",
                                          "--data-dir", "/tmp/x", "--screenshot", "a.png", "--screenshot-frame",
                                          "5", "--script", "s.txt", "--log-events", "e.jsonl", "--scene", "Hole1"});
    // Stops here if parsing failed, since the lines below read Options and dereference Frames,
    // which needs a value.
    ASSERT_FALSE(r.Exit) << r.Output;
    const AppOptions& o = r.Options;
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(*o.Frames, 120);
    EXPECT_EQ(o.Width, 640);
    EXPECT_EQ(o.Height, 480);
    EXPECT_EQ(o.Fps, 30);
    EXPECT_EQ(o.DataDir, "/tmp/x");
    EXPECT_EQ(o.ScreenshotFile, "a.png");
    EXPECT_EQ(o.ScreenshotFrame, 5);
    EXPECT_EQ(o.ScriptFile, "s.txt");
    EXPECT_EQ(o.LogEventsFile, "e.jsonl");
    EXPECT_EQ(o.SceneName, "Hole1");
}

TEST(AppOptions, HelpAndVersionExitZero) {
    for (const char* flag : {"--help", "--version"}) {
        AppOptionsResult r = ParseAppOptions({flag});
        EXPECT_TRUE(r.Exit) << flag;
        EXPECT_EQ(r.ExitCode, 0) << flag;
        EXPECT_NE(r.Output.find("quorvane"), std::string::npos) << flag;
    }
}

TEST(AppOptions, BadCommandLinesExitTwoWithAReason) {
    // The rows cover an unknown option, a missing value and values that do not fit. Numbers must
    // be valid to their last character, so "12x" is refused rather than read as 12. A size needs
    // both parts, and neither a zero width nor a zero frame rate is accepted.
    const BadCase cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--size", "1280"}, "--size"},
        {{"--size", "0x720"}, "--size"},
        {{"--size", "axb"}, "--size"},
        {{"--fps", "0"}, "--fps"},
        {{"--data-dir"}, "--data-dir"},
        {{"--screenshot-frame", "x"}, "--screenshot-frame"},
    };
    for (const BadCase& c : cases) {
        AppOptionsResult r = ParseAppOptions(c.Args);
        EXPECT_TRUE(r.Exit) << c.Mentions;
        EXPECT_EQ(r.ExitCode, 2) << c.Mentions;
        EXPECT_NE(r.Output.find(c.Mentions), std::string::npos) << r.Output;
    }
}

}  // namespace
}  // namespace qv
