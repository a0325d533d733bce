/*
 * Shared setup for the data tests: it defines the static wake log and construction counter,
 * registers the test types and points the assets folder at the fixtures.
 */
#include "DataTestTypes.h"

#include "platform/core/Application.h"
#include "platform/data/PlatformDataTypes.h"
#include "platform/data/TypeRegistry.h"

namespace qv::datatest {

std::vector<std::string> Probe::AwakeLog;
int CourseAsset::Constructed = 0;

// Stray is not registered here, and the copy test relies on that for its warning.
void RegisterDataTestTypes() {
    RegisterPlatformDataTypes();
    TypeRegistry::RegisterComponent<Probe>("Probe");
    TypeRegistry::RegisterComponent<Marker>("Marker");
    TypeRegistry::RegisterComponent<Plain>("Plain");
    TypeRegistry::RegisterDataAsset<CourseAsset>("TestCourse");
    TypeRegistry::RegisterDataAsset<OtherAsset>("TestOther");
}

std::string FixturesDir() { return std::string(QV_SOURCE_DIR) + "/tests/platform/data/fixtures"; }

void DataTest::SetUp() {
    Engine::Reset();
    RegisterDataTestTypes();
    Application::SetAssetsDir(FixturesDir());
    Probe::AwakeLog.clear();
}

void DataTest::TearDown() {
    Engine::Reset();
    Application::SetAssetsDir("");
}

void DataTest::RunFrame() {
    // The engine takes total time beside the frame length, so the sum is kept here.
    _realtime += 1.0 / 60.0;
    Engine::RunFrame(1.0 / 60.0, _realtime);
}

}  // namespace qv::datatest
