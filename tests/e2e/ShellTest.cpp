/*
 * Starts the game as a user would and checks its command line, its exit codes and one drawn frame.
 * The headless tests read the exit code and the output text, while the window test has the game
 * save a screenshot and examines its pixels.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "E2eSupport.h"
#include "platform/app/Screenshot.h"

namespace qv::e2e {
namespace {

TEST(Shell, HeadlessRunStopsAfterFramesQuickly) {
    const std::string data = FreshDir("headless");
    // A steady clock is not moved by changes to the system time, so the limit measures the run
    // alone.
    const auto t0 = std::chrono::steady_clock::now();
    RunResult r = RunGame("--headless --frames 120 --data-dir '" + data + "'");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_LT(seconds, 20.0) << "a headless run of 120 frames hung";
    EXPECT_TRUE(std::filesystem::is_directory(data));
}

TEST(Shell, UnknownOptionExitsTwoWithMessage) {
    RunResult r = RunGame("--no-such-option");
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_NE(r.Output.find("--no-such-option"), std::string::npos) << r.Output;
}

TEST(Shell, HelpListsTheOptions) {
    RunResult r = RunGame("--help");
    EXPECT_EQ(r.ExitCode, 0);
    for (const char* opt : {"--headless", "--frames", "--size", "--fps", "--data-dir", "--screenshot"})
        EXPECT_NE(r.Output.find(opt), std::string::npos) << opt;
}

// Needs an X display: the test command runs everything under a virtual one.
TEST(Window, DrawsAClearedFrameOfTheAskedSize) {
    ASSERT_TRUE(HasDisplay()) << "window tests need DISPLAY (run under xvfb-run)";
    const std::string dir = FreshDir("window");
    const std::string png = dir + "/frame.png";
    // The screenshot is taken at frame 3 of 5, so the run goes on past it before it ends.
    RunResult r = RunWindowedGame("--size 320x200 --frames 5 --screenshot-frame 3 --screenshot '" + png + "' --data-dir '" +
                          dir + "/data'");
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    Image image;
    std::string error;
    ASSERT_TRUE(ReadPng(png, image, error)) << error;
    EXPECT_EQ(image.Width, 320);
    EXPECT_EQ(image.Height, 200);
    long lit = 0;
    double blue = 0;
    // Four bytes make a pixel, and the first three are summed for brightness. The fourth is left
    // out, so alpha cannot make a black pixel count as lit.
    for (size_t i = 0; i < image.Pixels.size(); i += 4) {
        if (image.Pixels[i] + image.Pixels[i + 1] + image.Pixels[i + 2] > 30) ++lit;
        blue += image.Pixels[i + 2];
    }
    const long count = static_cast<long>(image.Pixels.size() / 4);
    EXPECT_EQ(lit, count) << "the frame is not cleared everywhere";
    // The sum is divided by the pixel count, 320 * 200 = 64000, which makes this the mean blue on
    // a scale up to 255.
    EXPECT_GT(blue / count, 150.0) << "the start screen is sky blue";
}

}  // namespace
}  // namespace qv::e2e
