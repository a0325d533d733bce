/*
 * Feeds sound tables to the loader as text and checks what it keeps, what it drops and what it
 * logs. Faults are contained at the smallest level: a bad variation costs only itself, a bad group
 * only that group, and a file without a usable "groups" object leaves the table empty and makes
 * loading return false. A log capture is set up before each load whose messages matter.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/SoundTable.h"
#include "platform/core/Log.h"

namespace qv::audiotest {
namespace {

// The two Hit variations show the two sources of a length: Hit_1 is a real file of 0.25 s, while
// Hit_2 was never written and is kept because its length is given. Plain sets only its variations
// and so shows the defaults for bus, volume, pitch and loop.
TEST(SoundTableTest, ReadsGroupsWithTheirDefaults) {
    const std::string dir = TempDir("table");
    ASSERT_TRUE(WriteWav(dir + "/Hit_1.wav", 0.25f));
    SoundTable table;
    ASSERT_TRUE(table.LoadText(R"({"groups": {
        "Hit": {"bus": "SFX", "volume": 0.5, "pitch": [0.9, 1.1], "variations": ["Hit_1.wav", {"file": "Hit_2.wav", "length": 0.4}]},
        "Rain": {"bus": "Ambient", "loop": true, "variations": [{"file": "Rain.wav", "length": 4}]},
        "Plain": {"variations": [{"file": "p.wav", "length": 1}]}
      }})",
                               "test", dir));
    EXPECT_EQ(table.Size(), 3u);
    const SoundGroup* hit = table.Find("Hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Bus, "SFX");
    EXPECT_FLOAT_EQ(hit->Volume, 0.5f);
    EXPECT_FLOAT_EQ(hit->PitchMin, 0.9f);
    EXPECT_FLOAT_EQ(hit->PitchMax, 1.1f);
    ASSERT_EQ(hit->Variations.size(), 2u);
    EXPECT_NEAR(hit->Variations[0].Length, 0.25f, 1e-4);  // from the WAV header
    EXPECT_EQ(hit->Variations[0].FilePath, dir + "/Hit_1.wav");
    EXPECT_FLOAT_EQ(hit->Variations[1].Length, 0.4f);  // as given
    EXPECT_TRUE(table.Find("Rain")->Loop);
    const SoundGroup* plain = table.Find("Plain");
    EXPECT_EQ(plain->Bus, "SFX");
    EXPECT_FLOAT_EQ(plain->Volume, 1.0f);
    EXPECT_FLOAT_EQ(plain->PitchMin, 1.0f);
    EXPECT_FLOAT_EQ(plain->PitchMax, 1.0f);
    EXPECT_FALSE(plain->Loop);
    EXPECT_EQ(table.Find("Nothing"), nullptr);
}

// Each case has one fault, and loading still returns true because the group beside it is good. A
// pitch range must be two numbers above zero in rising order: a play lasts its length over its
// pitch, so a pitch of zero would give no finite length.
TEST(SoundTableTest, BadGroupsAreLoggedAndLeftOut) {
    struct Case {
        const char* Group;
        const char* Json;
        const char* Log;
    };
    const Case cases[] = {
        {"NotObject", R"([1, 2])", "not an object"},
        {"NoVariations", R"({"bus": "SFX"})", "\"variations\" must be a list"},
        {"EmptyVariations", R"({"variations": []})", "no usable variation"},
        {"VolumeHigh", R"({"volume": 1.5, "variations": [{"file": "a.wav", "length": 1}]})", "\"volume\" must be"},
        {"VolumeText", R"({"volume": "loud", "variations": [{"file": "a.wav", "length": 1}]})", "\"volume\" must be"},
        {"PitchReversed", R"({"pitch": [1.2, 0.8], "variations": [{"file": "a.wav", "length": 1}]})", "\"pitch\" must be"},
        {"PitchZero", R"({"pitch": [0, 1], "variations": [{"file": "a.wav", "length": 1}]})", "\"pitch\" must be"},
        {"PitchOne", R"({"pitch": [1], "variations": [{"file": "a.wav", "length": 1}]})", "\"pitch\" must be"},
        {"BusEmpty", R"({"bus": "", "variations": [{"file": "a.wav", "length": 1}]})", "\"bus\" must be"},
        {"LoopText", R"({"loop": "yes", "variations": [{"file": "a.wav", "length": 1}]})", "\"loop\" must be"},
        {"VariationNumber", R"({"variations": [7]})", "a variation is a file name"},
        {"LengthNegative", R"({"variations": [{"file": "a.wav", "length": -1}]})", "\"length\" must be"},
        {"MissingFile", R"({"variations": ["missing.wav"]})", "cannot open"},
        {"EmptyFile", R"({"variations": [""]})", "empty file name"},
    };
    const std::string dir = TempDir("table-bad");
    // A new capture and table for each case, so a message or group left by an earlier case cannot
    // satisfy this one.
    for (const Case& c : cases) {
        LogCapture log;
        SoundTable table;
        // The raw text ends just inside the opening quote of the next key. For PitchOne the code
        // adds PitchOne, the closing quote and colon, the JSON of the case and the two closing
        // braces.
        const std::string text = std::string(R"({"groups": {"Good": {"variations": [{"file": "g.wav", "length": 1}]}, ")") +
                                 c.Group + "\": " + c.Json + "}}";
        ASSERT_TRUE(table.LoadText(text, "table.json", dir)) << c.Group;
        EXPECT_NE(table.Find("Good"), nullptr) << c.Group;
        EXPECT_EQ(table.Find(c.Group), nullptr) << c.Group;
        EXPECT_TRUE(log.Contains(c.Log, LogLevel::Warning)) << c.Group;
        EXPECT_TRUE(log.Contains(std::string("table.json: group \"") + c.Group + "\"")) << c.Group;
    }
}

// Variations are numbered from 0 in the log: the usable a.wav is 0, the number 5 is variation 1,
// and gone.wav, which has no file and no given length, is variation 2.
TEST(SoundTableTest, ABadVariationLeavesTheOthers) {
    LogCapture log;
    SoundTable table;
    ASSERT_TRUE(table.LoadText(R"({"groups": {"G": {"variations": [{"file": "a.wav", "length": 1}, 5, "gone.wav"]}}})", "t",
                               TempDir("table-mixed")));
    ASSERT_NE(table.Find("G"), nullptr);
    EXPECT_EQ(table.Find("G")->Variations.size(), 1u);
    EXPECT_TRUE(log.Contains("variation 1"));
    EXPECT_TRUE(log.Contains("variation 2"));
}

// A good group is loaded first, so a size of 0 proves that a failed load clears the old content
// instead of keeping it. The texts fail at different depths: no JSON, a list at the top, a list
// for "groups", and no "groups" at all.
TEST(SoundTableTest, UnusableFilesLeaveAnEmptyTable) {
    for (const char* text : {"not json", "[]", R"({"groups": []})", R"({"sounds": {}})"}) {
        LogCapture log;
        SoundTable table;
        ASSERT_TRUE(table.LoadText(R"({"groups": {"G": {"variations": [{"file": "a.wav", "length": 1}]}}})", "t", ""));
        EXPECT_FALSE(table.LoadText(text, "broken.json", "")) << text;
        EXPECT_EQ(table.Size(), 0u) << text;
        EXPECT_TRUE(log.Contains("broken.json", LogLevel::Warning)) << text;
    }
    LogCapture log;
    SoundTable table;
    EXPECT_FALSE(table.LoadFile(TempDir("table-none") + "/SoundGroups.json"));
    EXPECT_TRUE(log.Contains("no sound groups are loaded", LogLevel::Warning));
}

// A misspelt key does not cost the group, but its value has no effect: the volume stays at 1, not
// 0.5.
TEST(SoundTableTest, UnknownKeysAreWarnedAboutButKept) {
    LogCapture log;
    SoundTable table;
    ASSERT_TRUE(table.LoadText(R"({"groups": {"G": {"volum": 0.5, "variations": [{"file": "a.wav", "length": 1}]}}})", "t", ""));
    ASSERT_NE(table.Find("G"), nullptr);
    EXPECT_FLOAT_EQ(table.Find("G")->Volume, 1.0f);
    EXPECT_TRUE(log.Contains("unknown key \"volum\""));
}

}  // namespace
}  // namespace qv::audiotest
