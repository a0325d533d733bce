/*
 * Checks the log's replaceable sink and its level filter: one test nests a capture inside a
 * hand-made sink, the other raises the minimum level around two lines.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Log, CaptureSeesLinesAndRestoresTheSink) {
    std::vector<std::string> outer;
    // The lambda refers to the local vector, so the previous sink has to be put back before this
    // test returns.
    Log::Sink before = Log::SetSink([&](LogLevel, std::string_view t) { outer.emplace_back(t); });
    {
        LogCapture capture;
        Log::Warning("bad file 'x.json': not an object");
        Log::Debug("awake");
        EXPECT_TRUE(capture.Contains("x.json", LogLevel::Warning));
        EXPECT_FALSE(capture.Contains("awake", LogLevel::Warning));
        EXPECT_EQ(capture.Count("awake"), 1u);
    }
    EXPECT_TRUE(outer.empty());
    Log::Info("after");
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "after");
    Log::SetSink(before);
}

TEST(Log, MinLevelDropsLowerLines) {
    LogCapture capture;
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("quiet");
    Log::Error("loud");
    Log::SetMinLevel(LogLevel::Debug);
    EXPECT_FALSE(capture.Contains("quiet"));
    EXPECT_TRUE(capture.Contains("loud", LogLevel::Error));
}

}  // namespace
}  // namespace qv
