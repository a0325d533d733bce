#include <gtest/gtest.h>

#include <algorithm>

#include "DataTestTypes.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace qv::datatest {
namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(TypeRegistryTest, MakesRegisteredTypesByName) {
    RegisterDataTestTypes();
    Engine::Reset();
    std::unique_ptr<Component> made = TypeRegistry::CreateComponent("Probe");
    EXPECT_NE(dynamic_cast<Probe*>(made.get()), nullptr);
    std::unique_ptr<DataAsset> asset = TypeRegistry::CreateDataAsset("TestOther");
    EXPECT_NE(dynamic_cast<OtherAsset*>(asset.get()), nullptr);
    EXPECT_STREQ(asset->TypeName(), "TestOther");
    EXPECT_STREQ(TypeRegistry::NameOf<Marker>(), "Marker");
    EXPECT_EQ(TypeRegistry::NameOf<Stray>(), nullptr);

    // Each kind only by its own maker.
    EXPECT_EQ(TypeRegistry::CreateComponent("TestOther"), nullptr);
    EXPECT_EQ(TypeRegistry::CreateDataAsset("Probe"), nullptr);
    EXPECT_EQ(TypeRegistry::CreateComponent("Nothing"), nullptr);
    EXPECT_TRUE(TypeRegistry::IsComponent("Marker"));
    EXPECT_FALSE(TypeRegistry::IsComponent("TestCourse"));
    EXPECT_TRUE(TypeRegistry::IsDataAsset("TestCourse"));

    std::vector<std::string> components = TypeRegistry::ComponentNames();
    EXPECT_TRUE(Has(components, "Probe"));
    EXPECT_TRUE(Has(components, "Plain"));
    EXPECT_FALSE(Has(components, "TestCourse"));
    EXPECT_TRUE(std::is_sorted(components.begin(), components.end()));
    std::vector<std::string> assets = TypeRegistry::DataAssetNames();
    EXPECT_TRUE(Has(assets, "TestCourse"));
    EXPECT_FALSE(Has(assets, "Probe"));
}

TEST(TypeRegistryTest, ANameOrTypeTakenTwiceIsRefused) {
    RegisterDataTestTypes();
    LogCapture log;
    RegisterDataTestTypes();  // the same again: quiet
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));

    TypeRegistry::RegisterComponent<Stray>("Probe");
    EXPECT_TRUE(log.Contains("\"Probe\" is taken by another type", LogLevel::Error));
    TypeRegistry::RegisterComponent<Probe>("ProbeAgain");
    EXPECT_TRUE(log.Contains("registered as \"Probe\" cannot also be \"ProbeAgain\"", LogLevel::Error));

    std::unique_ptr<Component> made = TypeRegistry::CreateComponent("Probe");
    EXPECT_NE(dynamic_cast<Probe*>(made.get()), nullptr);
    EXPECT_FALSE(TypeRegistry::IsComponent("ProbeAgain"));
    EXPECT_EQ(TypeRegistry::NameOf<Stray>(), nullptr);
}

}  // namespace
}  // namespace qv::datatest
