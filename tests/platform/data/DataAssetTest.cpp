/*
 * Loads data assets from the fixture folder and checks what arrives, how it is shared and what
 * failures report. A load goes by path: the file names its type, the fields are filled in, and
 * later loads of that path share the object for as long as somebody holds it. ResourceRef puts off
 * the load until first use. Failures give null and a log line, so a LogCapture has to exist before
 * the load it watches.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/core/Log.h"
#include "platform/data/LoadDataAsset.h"
#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"

namespace qv::datatest {
namespace {

using DataAssetTest = DataTest;

TEST_F(DataAssetTest, LoadsNestedRecordsByPath) {
    LogCapture log;
    std::shared_ptr<CourseAsset> course = LoadDataAsset<CourseAsset>("data/course.json");
    ASSERT_TRUE(course);
    EXPECT_EQ(course->Path(), "data/course.json");
    EXPECT_STREQ(course->TypeName(), "TestCourse");
    EXPECT_EQ(course->Title, "Meadow");
    // Colour channels are scaled from a byte to 0..1: 0x66 is 102, and 102 / 255 = 0.4.
    EXPECT_NEAR(course->Tint.g, 0x66 / 255.0f, 1e-6f);
    EXPECT_EQ(course->Ground, Surface::Sand);
    ASSERT_EQ(course->Holes.size(), 2u);
    EXPECT_EQ(course->Holes[0].Scene, "meadow_1");
    ASSERT_EQ(course->Holes[0].Points.size(), 2u);
    EXPECT_EQ(course->Holes[0].Points[1].z, 2.0f);
    EXPECT_EQ(course->Holes[1].Par, 5);
    EXPECT_TRUE(course->Holes[1].Points.empty());
    EXPECT_EQ(course->Extra.Path(), "data/other.json");
    // Loading the course does not load what it refers to; the reference holds just the path for
    // now.
    EXPECT_FALSE(course->Extra.IsLoaded());
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
}

TEST_F(DataAssetTest, IsSharedByPathWhileHeldAndReadAgainOnceFreed) {
    std::shared_ptr<CourseAsset> first = LoadDataAsset<CourseAsset>("data/course.json");
    // A detour to the same file, so sharing has to go by the resolved path and not by the text
    // passed in.
    std::shared_ptr<CourseAsset> second = LoadDataAsset<CourseAsset>("data/../data/course.json");
    EXPECT_EQ(first, second);
    // Marks the shared object, so a later load that still returned it would show the wrong title.
    first->Title = "changed";
    first.reset();
    second.reset();
    // The counter is static and runs on across tests, so the difference is what counts. Both
    // handles are gone by now; if one remained, the load would share the old object and construct
    // nothing.
    const int before = CourseAsset::Constructed;
    std::shared_ptr<CourseAsset> third = LoadDataAsset<CourseAsset>("data/course.json");
    EXPECT_EQ(CourseAsset::Constructed, before + 1);
    EXPECT_EQ(third->Title, "Meadow");
}

TEST_F(DataAssetTest, ResourceRefLoadsOnFirstUseAndReleases) {
    std::shared_ptr<CourseAsset> course = LoadDataAsset<CourseAsset>("data/course.json");
    // This points into the course, so course has to stay alive for the whole test.
    ResourceRef<OtherAsset>& extra = course->Extra;
    EXPECT_FALSE(extra.IsLoaded());
    OtherAsset* loaded = extra.Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(extra.IsLoaded());
    EXPECT_EQ(loaded->Amount, 7);
    // Cached: the same asset, also for another reference to the same path.
    EXPECT_EQ(extra.Get(), loaded);
    ResourceRef<OtherAsset> same("data/other.json");
    EXPECT_EQ(same.Get(), loaded);

    // A weak pointer watches without owning, so it expires when the last reference lets go.
    std::weak_ptr<OtherAsset> watch = extra.GetShared();
    loaded->Amount = 99;
    extra.Release();
    EXPECT_FALSE(extra.IsLoaded());
    EXPECT_FALSE(watch.expired());  // `same` still holds it
    same.Release();
    // Nobody holds it any more, so it is freed, and the next use reads the file again.
    EXPECT_TRUE(watch.expired());
    OtherAsset* again = extra.Get();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Amount, 7);
}

TEST_F(DataAssetTest, ResourceRefWithoutAUsablePathGivesNullWithOneLogLine) {
    struct Case {
        const char* Path;
        const char* Logged;
    };
    const std::vector<Case> cases = {
        {"", "ResourceRef: used without a path"},
        {"data/missing.json", "data/missing.json: cannot be opened"},
        {"data/notjson.json", "data/notjson.json: not valid JSON"},
        {"data/course.json", "is a TestCourse, not a TestOther"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        ResourceRef<OtherAsset> ref(c.Path);
        EXPECT_EQ(ref.HasPath(), *c.Path != '\0');
        // A fresh capture for each row, so the single line counted below comes from this row's two
        // calls.
        LogCapture log;
        EXPECT_EQ(ref.Get(), nullptr);
        // The failure is remembered: asking again gives null without a second log line, so a
        // caller that asks every frame does not flood the log.
        EXPECT_EQ(ref.Get(), nullptr);
        EXPECT_FALSE(ref.IsLoaded());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].Text.find(c.Logged), std::string::npos) << log.Lines()[0].Text;
    }
}

TEST_F(DataAssetTest, ResourceRefRetriesAfterThePathChanges) {
    ResourceRef<OtherAsset> ref("data/missing.json");
    LogCapture log;
    EXPECT_EQ(ref.Get(), nullptr);
    // A new path has to clear the remembered failure, or the reference would stay null for good.
    ref.SetPath("data/other.json");
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_EQ(ref.Get()->Amount, 7);
}

// Whichever stage fails, be it opening, parsing or finding the type, the result is null and an
// error that names the cause.
TEST_F(DataAssetTest, BadFilesGiveNullAndSayWhy) {
    struct Case {
        const char* Path;
        const char* Reason;
    };
    const std::vector<Case> cases = {
        {"data/missing.json", "data/missing.json: cannot be opened"},
        {"data/notjson.json", "line 3"},
        {"data/notype.json", "data/notype.json: /type: expected the asset type's name"},
        {"data/unknowntype.json", "\"NoSuchAsset\" is not a registered data asset type"},
        {"data/toplist.json", "data/toplist.json: expected an object"},
        {"", "an empty path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        LogCapture log;
        EXPECT_EQ(LoadDataAsset<OtherAsset>(c.Path), nullptr);
        EXPECT_TRUE(log.Contains(c.Reason, LogLevel::Error));
    }
}

TEST_F(DataAssetTest, AFileOfAnotherTypeIsRefused) {
    LogCapture log;
    EXPECT_EQ(LoadDataAsset<OtherAsset>("data/course.json"), nullptr);
    EXPECT_TRUE(log.Contains("data/course.json: is a TestCourse, not a TestOther", LogLevel::Error));
    // The base type takes any data asset.
    EXPECT_NE(LoadDataAsset<DataAsset>("data/course.json"), nullptr);
}

// A bad field costs only itself: Par falls back to the 3 set in HoleInfo, while Scene of the same
// hole is still read. Warnings give the place as a path with the list index in it, as in
// /fields/Holes/0/Par.
TEST_F(DataAssetTest, BadFieldsKeepTheirDefaultsAndTheRestLoads) {
    LogCapture log;
    std::shared_ptr<CourseAsset> course = LoadDataAsset<CourseAsset>("data/badfield.json");
    ASSERT_TRUE(course);
    EXPECT_EQ(course->Title, "untitled");
    ASSERT_EQ(course->Holes.size(), 1u);
    EXPECT_EQ(course->Holes[0].Par, 3);
    EXPECT_EQ(course->Holes[0].Scene, "x");
    EXPECT_TRUE(log.Contains("badfield.json: /fields/Title: expected a string", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("badfield.json: /fields/Holes/0/Par: expected a whole number", LogLevel::Warning));
}

TEST_F(DataAssetTest, ResourceRefToATemplateLoadsTheTree) {
    ResourceRef<TemplateAsset> ref("windmill");
    TemplateAsset* asset = ref.Get();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Tree().value("name", ""), "Windmill");
    // The name with and without .json leads to the same asset, which ref is still holding during
    // this second load.
    EXPECT_EQ(LoadTemplate("windmill.json").get(), asset);
}

}  // namespace
}  // namespace qv::datatest
