/*
 * Exercises the quality level, a static value shared by the whole process, and what hangs on it:
 * the change event, the replacement of templates by lighter variants, and the target frame rate.
 * The fixture loads a catalogue of two replaceable objects. ReplacementFor works on that catalogue
 * directly, while the static functions reach one through the current GameScene, so a test of those
 * must first put a scene in place or expect the fallback.
 */
#include "GameFlowTest.h"

#include "gameflow/GameScene.h"
#include "gameflow/QualitySettingData.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/data/LoadDataAsset.h"
#include "platform/data/TemplateAsset.h"
#include "platform/storage/SettingsStore.h"

namespace qv::gameflowtest {
namespace {

using Setting = QualitySettingData::Setting;

class QualityTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // The path given to LoadDataAsset is relative, so the assets directory has to be set
        // before the load.
        Application::SetAssetsDir(FixturesDir());
        Quality = LoadDataAsset<QualitySettingData>("data/Quality.json");
        ASSERT_NE(Quality, nullptr);
        // Later tests index Objects[0] and Objects[1] without checking; stopping here keeps them
        // from running past the end.
        ASSERT_EQ(Quality->Objects.size(), 2u);
    }
    std::shared_ptr<QualitySettingData> Quality;
};

TEST_F(QualityTest, CycleGoesLowMediumHighAndMaxToLow) {
    // Max can be left by cycling but is not reached by it: High wraps round to Low.
    const std::pair<Setting, Setting> cases[] = {
        {Setting::Low, Setting::Medium}, {Setting::Medium, Setting::High}, {Setting::High, Setting::Low},
        {Setting::Max, Setting::Low}};
    for (auto [from, to] : cases) {
        // Writing the field directly sets the starting level without going through SetQuality, so
        // each row tests a single step.
        QualitySettingData::QualitySetting = from;
        QualitySettingData::CycleQuality();
        EXPECT_EQ(QualitySettingData::QualitySetting, to);
    }
}

TEST_F(QualityTest, SetQualityRaisesTheChangeWithTheLevelsInfo) {
    GameObject* object = GameObject::Create("flow");
    // The object stays inactive until GameData and its quality catalogue are filled in, so the
    // component does not start up without them.
    object->SetActive(false);
    GameScene* scene = object->AddComponent<GameScene>();
    scene->GameData = std::make_shared<GameData>();
    scene->GameData->Quality = Quality;
    object->SetActive(true);
    ASSERT_EQ(GameScene::Instance(), scene);

    std::vector<std::pair<Setting, std::string>> seen;
    QualitySettingData::OnSettingChanged.Add(
        [&](Setting s, const QualitySettingData::QualityInfo& info) { seen.emplace_back(s, info.LocName); });
    // The handler is already registered, so all three changes are recorded, in call order. It
    // receives the level that was asked for, which is why the last pair holds Max together with
    // the high level's name.
    QualitySettingData::SetQuality(Setting::Low);
    QualitySettingData::SetQuality(Setting::Medium);
    QualitySettingData::SetQuality(Setting::Max);
    const std::vector<std::pair<Setting, std::string>> expected = {
        {Setting::Low, "LOC_Low"}, {Setting::Medium, "LOC_Medium"}, {Setting::Max, "LOC_High"}};
    EXPECT_EQ(seen, expected);
    // At Max the info is the high level's.
    EXPECT_TRUE(QualitySettingData::GetQualityInfo().EnableGrass);
    QualitySettingData::SetQuality(Setting::Low);
    EXPECT_FALSE(QualitySettingData::GetQualityInfo().EnableGrass);
}

TEST_F(QualityTest, ReplacementsByLevel) {
    // The cases below hold raw pointers, so these owners must outlive the loop.
    auto mill = LoadTemplate("mill_high");
    auto rock = LoadTemplate("rock_high");
    auto tree = LoadTemplate("tree");
    struct Case {
        Setting Level;
        TemplateAsset* Argument;
        std::string Expected;
    };
    const Case cases[] = {
        {Setting::High, mill.get(), "mill_high"}, {Setting::Medium, mill.get(), "mill_medium"},
        {Setting::Low, mill.get(), "mill_low"},   {Setting::Medium, rock.get(), "rock_medium"},
        {Setting::Low, rock.get(), "rock_low"},   {Setting::Max, mill.get(), "mill_high"},
        {Setting::Max, rock.get(), "rock_high"},  {Setting::Low, tree.get(), "tree"},
        {Setting::Medium, tree.get(), "tree"},
    };
    for (const Case& c : cases) {
        TemplateAsset* result = Quality->ReplacementFor(c.Argument, c.Level);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Path(), c.Expected) << static_cast<int>(c.Level) << " " << c.Argument->Path();
    }
}

TEST_F(QualityTest, ItemsBeforeTheMatchDropTheirVariantsAndTheMatchKeepsItsOwn) {
    auto rock = LoadTemplate("rock_high");
    auto& millItem = *Quality->Objects[0];
    auto& rockItem = *Quality->Objects[1];
    // Loads the mill's medium variant on purpose, so that there is something to drop when the
    // search passes this item.
    millItem.MediumQualityPrefab.Get();
    // The rock is the second entry, so the search passes the mill first and releases its variants.
    // At the rock it stops with the high variant, which it matches on, and the medium one, which
    // it returns, both loaded. The low variant is never asked for and stays unloaded.
    Quality->ReplacementFor(rock.get(), Setting::Medium);
    EXPECT_FALSE(millItem.HighQualityPrefab.IsLoaded());
    EXPECT_FALSE(millItem.MediumQualityPrefab.IsLoaded());
    EXPECT_TRUE(rockItem.HighQualityPrefab.IsLoaded());
    EXPECT_TRUE(rockItem.MediumQualityPrefab.IsLoaded());
    EXPECT_FALSE(rockItem.LowQualityPrefab.IsLoaded());
    // At High nothing is walked.
    EXPECT_EQ(Quality->ReplacementFor(rock.get(), Setting::High), rock.get());
    // A reference loads again after it was dropped.
    rockItem.MediumQualityPrefab.Release();
    EXPECT_NE(rockItem.MediumQualityPrefab.Get(), nullptr);
    ResourceRefGameObject empty;
    EXPECT_FALSE(empty.HasPath());
}

// No GameScene exists here, so the static functions do not find the catalogue the fixture has
// loaded; they return the template unchanged and an info without a name.
TEST_F(QualityTest, WithoutAGameFlowObjectTheArgumentComesBack) {
    auto mill = LoadTemplate("mill_high");
    QualitySettingData::QualitySetting = Setting::Low;
    EXPECT_EQ(QualitySettingData::GetQualityReplacement(mill.get()), mill.get());
    EXPECT_EQ(QualitySettingData::GetQualityInfo().LocName, "");
}

TEST_F(QualityTest, FrameRateByProcessorsAndStoredQuality) {
    struct Case {
        int Processors;
        const char* Stored;  // null: no key
        int Fps;
    };
    // 60 needs both at least two processors and a quality that reads as High. A missing key or an
    // unknown text reads as High, so {4, "garbage"} gives 60. Max is not treated as High here, so
    // {2, "Max"} gives 30, and a single processor gives 30 whatever is stored.
    const Case cases[] = {
        {1, nullptr, 30}, {2, nullptr, 60},  {8, nullptr, 60},   {1, "High", 30},  {2, "High", 60},
        {16, "High", 60}, {2, "Medium", 30}, {2, "Low", 30},     {2, "Max", 30},   {4, "garbage", 60},
        {1, "Low", 30},
    };
    for (const Case& c : cases) {
        SystemInfo::SetProcessorCountOverride(c.Processors);
        // The store keeps its value between rows, so a row without a key has to delete the one
        // left by the row before.
        if (c.Stored != nullptr)
            Settings().SetString("Quality", c.Stored);
        else
            Settings().DeleteKey("Quality");
        // Clears the previous row's rate, so that a call which set nothing could not pass on a
        // leftover value.
        Application::SetTargetFrameRate(-1);
        GameScene::SetTargetFramerate();
        EXPECT_EQ(Application::TargetFrameRate(), c.Fps) << c.Processors << " x " << (c.Stored ? c.Stored : "(none)");
    }
}

}  // namespace
}  // namespace qv::gameflowtest
