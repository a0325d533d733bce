#pragma once

#include <string>
#include <vector>

#include "tests/ballplay/BallTest.h"

namespace qv::holetest {

// The course holes' scene names in catalogue order: each course's nine, then its secret hole.
std::vector<std::string> CourseHoleScenes(int course);
std::vector<std::string> AllHoleScenes();

// The holes as the game loads them from the staged assets: every scene type registered, terrains
// built when their scene starts, the texts loaded and the sounds the scenery starts by itself known.
class HoleSceneTest : public balltest::BallTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace qv::holetest
