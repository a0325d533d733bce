/*
 * Checks the game's own sound table against the rest of the project: the generator's list of
 * outputs, the group names expected by the game, and the clips staged in the build folder. The
 * first two tests read the table in the source tree as plain JSON, without the loader. The last
 * one goes through SoundTable, and skips when the clips have not been generated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/SoundTable.h"
#include "platform/audio/WavInfo.h"
#include "platform/core/Log.h"

namespace qv::audiotest {
namespace {

const std::string SOURCE_TABLE = std::string(QV_SOURCE_DIR) + "/assets/audio/SoundGroups.json";

// Variations are read as plain strings, so an entry in the object form with "file" and "length"
// would throw here. The "audio/" prefix matches the paths in the generator's list.
std::set<std::string> TableFiles() {
    std::ifstream in(SOURCE_TABLE);
    const nlohmann::json table = nlohmann::json::parse(in);
    std::set<std::string> files;
    for (const auto& [name, group] : table["groups"].items())
        for (const auto& file : group["variations"]) files.insert("audio/" + file.get<std::string>());
    return files;
}

TEST(SoundAssetsTest, TheGeneratorWritesExactlyTheClipsTheTableNames) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tools/soundgen/Outputs.cmake");
    ASSERT_TRUE(in);
    std::set<std::string> outputs;
    for (std::string text; std::getline(in, text);) {
        const size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text.compare(start, 6, "audio/") != 0) continue;
        // The carriage return is trimmed too, so a list with Windows line ends still matches. Each
        // path must stand alone on its line, because whatever follows it would become part of the
        // name.
        const size_t end = text.find_last_not_of(" \t\r");
        outputs.insert(text.substr(start, end - start + 1));
    }
    EXPECT_EQ(outputs, TableFiles());
}

TEST(SoundAssetsTest, TheGroupsTheGamePlaysAreInTheTable) {
    std::ifstream in(SOURCE_TABLE);
    const nlohmann::json table = nlohmann::json::parse(in);
    const auto& groups = table["groups"];
    for (const char* name : {"UI_Button", "AMB_England_Rain", "EnterHole", "SFX_Ball_Enter_Hole_Fast", "UI_HoleStart_Screen",
                             "UI_HoleEnd_Screen", "UI_BallOOB", "SFX_Splash", "SFX_Windmill_Creak", "SFX_Windmill_Loop",
                             "AMB_Wind", "AMB_Birds", "AMB_Sea", "SFX_Secret_Chime", "UI_Star", "UI_NewBest", "UI_NewCourse"})
        EXPECT_TRUE(groups.contains(name)) << name;
    for (const char* loop : {"AMB_England_Rain", "SFX_Windmill_Loop", "SFX_Ball_Roll", "SFX_Flag_Windy"}) {
        // This must stop the test: indexing a const JSON object with a missing key is undefined. A
        // group without "loop" counts as not looping.
        ASSERT_TRUE(groups.contains(loop)) << loop;
        EXPECT_TRUE(groups[loop].value("loop", false)) << loop;
    }
    // Ambient sounds outlive scene loads, which stop the SFX bus; they must not sit on it.
    for (const auto& [name, group] : groups.items()) {
        if (name.rfind("AMB_", 0) == 0) {
            EXPECT_EQ(group.value("bus", "SFX"), "Ambient") << name;
        }
    }
}

TEST(SoundAssetsTest, TheStagedTableLoadsCleanWithGeneratedClips) {
    const std::string staged = std::string(QV_BINARY_DIR) + "/assets/audio/SoundGroups.json";
    if (!std::filesystem::exists(std::string(QV_BINARY_DIR) + "/assets/audio/UI_Button_1.wav"))
        GTEST_SKIP() << "the clips are not generated in this build folder";
    LogCapture log;
    SoundTable table;
    ASSERT_TRUE(table.LoadFile(staged));
    for (const LogCapture::Line& l : log.Lines()) ADD_FAILURE() << l.Text;
    // The loader leaves out groups it cannot use, so an equal count shows that none was lost
    // between the source table and the staged one.
    EXPECT_EQ(table.Size(), nlohmann::json::parse(std::ifstream(SOURCE_TABLE))["groups"].size());
    for (const auto& [name, group] : table.Groups()) {
        for (const SoundVariation& v : group.Variations) {
            WavInfo info;
            std::string error;
            ASSERT_TRUE(WavInfo::Read(v.FilePath, info, error)) << error;
            EXPECT_EQ(info.Channels, 1) << v.File;
            EXPECT_EQ(info.BitsPerSample, 16) << v.File;
            EXPECT_TRUE(info.SampleRate == 22050 || info.SampleRate == 44100) << v.File;
            EXPECT_GT(v.Length, 0.03f) << v.File;
            EXPECT_LT(v.Length, 10.0f) << v.File;
        }
    }
}

}  // namespace
}  // namespace qv::audiotest
