#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "gameflow/CourseData.h"
#include "gameflow/GameData.h"
#include "gameflow/HoleData.h"

namespace qv::gameflowtest {

struct HoleSpec {
    int Par = 3;
    int Best = 0;
    bool Secret = false;
    bool Exists = true;
    bool Found = false;
    bool GivesStars = true;
};

std::shared_ptr<HoleData> MakeHole(const HoleSpec& spec, const std::string& scene = "");
// Holes named "<prefix>_<i>" (one-based).
std::shared_ptr<CourseData> MakeCourse(std::initializer_list<HoleSpec> holes, const std::string& prefix = "C");
std::shared_ptr<CourseData> MakeCourse(const std::vector<HoleSpec>& holes, const std::string& prefix = "C");

// Every test starts and ends with an empty engine, an empty in-memory settings store, no
// localisation table, no hooks, the game-flow statics at their start-up values and a null audio
// manager.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A localisation table with English and French, "LOC_MultiplayerPlayerNum" among its keys.
    static void LoadSmallTable();
    static std::string FixturesDir();

    void RunFrames(int count);
    double _realtime = 0.0;
};

}  // namespace qv::gameflowtest
