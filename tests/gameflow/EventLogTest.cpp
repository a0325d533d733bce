/*
 * Checks the JSON lines that EventLog writes, by opening a real file, writing entries and
 * comparing the text read back. The log is shared by the whole process, so the fixture closes it
 * and deletes its file after each test.
 */
#include "GameFlowTest.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "gameflow/EventLog.h"
#include "platform/core/Log.h"

namespace qv::gameflowtest {
namespace {

class EventLogTest : public GameFlowTest {
protected:
    // One file per test and process: ctest runs the tests of this fixture side by side.
    std::string Path = std::string(QV_BINARY_DIR) + "/gameflow_event_log_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(::getpid()) + ".jsonl";
    // The log is closed before its file is removed, and the base class resets the shared state
    // last.
    void TearDown() override {
        EventLog::Close();
        std::remove(Path.c_str());
        GameFlowTest::TearDown();
    }
    std::string Read() const {
        std::ifstream in(Path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(EventLogTest, ClosedWritesNothing) {
    EXPECT_FALSE(EventLog::IsOpen());
    EventLog::Write(EventLog::Entry("stroke").Int("strokes", 1));
    // The file must not even have been created, so opening it for reading fails.
    EXPECT_FALSE(std::ifstream(Path).good());
}

TEST_F(EventLogTest, OneObjectPerLineWithFrameAndTime) {
    ASSERT_TRUE(EventLog::Open(Path));
    // Three frames of 1/60 s give the frame 3 and time 0.05 that both lines end with.
    RunFrames(3);
    EventLog::Write(EventLog::Entry("scene").String("name", "A \"1\"\n").Int("course", 0).Int("hole", -1));
    // JSON has no NaN, so 0.0 / 0.0 has to come out as null.
    EventLog::Write(EventLog::Entry("misc").Number("x", 0.5).Number("nan", 0.0 / 0.0).Bool("b", true).Null("n").Vector(
        "v", Vector3(1, -2.5f, 0)));
    EventLog::Close();
    const std::string text = Read();
    EXPECT_EQ(text,
              "{\"event\":\"scene\",\"name\":\"A \\\"1\\\"\\n\",\"course\":0,\"hole\":-1,\"frame\":3,\"time\":0.05}\n"
              "{\"event\":\"misc\",\"x\":0.5,\"nan\":null,\"b\":true,\"n\":null,\"v\":[1,-2.5,0],\"frame\":3,\"time\":"
              "0.05}\n");
}

TEST_F(EventLogTest, AnUnwritablePathIsReported) {
    LogCapture log;
    // The parent folders do not exist, and Open is expected to fail rather than create them.
    EXPECT_FALSE(EventLog::Open(std::string(QV_BINARY_DIR) + "/no/such/folder/log.jsonl"));
    EXPECT_FALSE(EventLog::IsOpen());
    EXPECT_TRUE(log.Contains("Event log: cannot write", LogLevel::Error));
}

TEST_F(EventLogTest, ControlCharactersAreEscaped) {
    EXPECT_EQ(EventLog::Quote(std::string("a\x01\\\tb", 5)), "\"a\\u0001\\\\\\tb\"");
}

}  // namespace
}  // namespace qv::gameflowtest
