#include "platform/input/InputBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace qv {
namespace {

const char* const REQUIRED[] = {"Horiz", "Vert", "RightStickHoriz", "RightStickVert", "L1", "L2", "R1", "R2",
                                "HorizontalSwipe", "Vertical", "Pause", "PadA", "PadB", "PadY",
                                "DPadLeft", "DPadRight", "DPadUp", "DPadDown"};

const std::string ASSET = std::string(QV_SOURCE_DIR) + "/assets/input.json";

TEST(InputBindings, ShippedFileLoadsCleanlyAndDefinesEveryNameTheGameUses) {
    LogCapture log;
    const InputBindings bindings = InputBindings::Load(ASSET);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().Text;
    for (const char* name : REQUIRED) EXPECT_TRUE(bindings.Has(name)) << name;
}

TEST(InputBindings, BuiltInDefaultsAreTheShippedFile) {
    LogCapture log;
    EXPECT_EQ(InputBindings::Defaults().Entries(), InputBindings::Load(ASSET).Entries())
        << "assets/input.json and the built-in table in InputBindings.cpp have drifted apart";
}

// Every named input the game uses has a keyboard control, so the game plays without mouse or pad.
TEST(InputBindings, EveryNameHasAKeyboardControl) {
    const InputBindings bindings = InputBindings::Load(ASSET);
    for (const char* name : REQUIRED) {
        bool hasKey = false;
        for (const InputBinding& b : bindings.Entries()) {
            if (b.Name != name) continue;
            for (const InputControl& c : b.Positive) hasKey = hasKey || c.Type == InputControl::Kind::Key;
        }
        EXPECT_TRUE(hasKey) << name;
    }
}

TEST(InputBindings, KeyboardEquivalentsOfTheButtons) {
    const InputBindings bindings = InputBindings::Load(ASSET);
    auto bound = [&](const std::string& name, const std::string& key) {
        for (const InputBinding& b : bindings.Entries()) {
            if (b.Name != name) continue;
            for (const InputControl& c : b.Positive) {
                if (c.Type == InputControl::Kind::Key && c.Name == key) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(bound("PadA", "space"));
    EXPECT_TRUE(bound("PadA", "return"));
    EXPECT_TRUE(bound("PadB", "escape"));
    EXPECT_TRUE(bound("PadB", "backspace"));
    EXPECT_TRUE(bound("Pause", "escape"));
    EXPECT_TRUE(bound("Horiz", "right"));
    EXPECT_TRUE(bound("Horiz", "d"));
    EXPECT_TRUE(bound("Vert", "up"));
    EXPECT_TRUE(bound("Vert", "w"));
}

TEST(InputBindings, ControlNames) {
    struct Case {
        const char* Text;
        bool Ok;
        InputControl Expected;
    };
    const Case cases[] = {
        {"left", true, {InputControl::Kind::Key, "left", 0}},
        {"Enter", true, {InputControl::Kind::Key, "return", 0}},
        {"left shift", true, {InputControl::Kind::Key, "left shift", 0}},
        {"mouse 0", true, {InputControl::Kind::MouseButton, "", 0}},
        {"mouse 2", true, {InputControl::Kind::MouseButton, "", 2}},
        {"pad a", true, {InputControl::Kind::PadButton, "a", 0}},
        {"pad dpleft", true, {InputControl::Kind::PadButton, "dpleft", 0}},
        {"mouse 3", false, {}},
        {"mouse", false, {}},
        {"pad", false, {}},
        {"pad leftx", false, {}},
        {"lefft", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        InputControl control;
        EXPECT_EQ(InputBindings::ParseControl(c.Text, control), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(control, c.Expected) << c.Text;
        }
    }
}

TEST(InputBindings, BadEntriesAreLoggedWithFileAndEntryAndSkipped) {
    struct Case {
        const char* Entry;
        const char* Reason;
    };
    const Case cases[] = {
        {R"({"positive": ["a"]})", "no \"name\""},
        {R"({"name": "X", "positive": ["lefft"]})", "unknown control"},
        {R"({"name": "X", "positive": "a"})", "not a list"},
        {R"({"name": "X"})", "neither"},
        {R"({"name": "X", "axis": "pad leftz"})", "unknown axis"},
        {R"({"name": "X", "axis": "pad leftx", "positive": ["a"]})", "both"},
        {R"({"name": "X", "positive": ["a"], "gravity": -1})", "zero or more"},
        {R"({"name": "X", "positive": ["a"], "gravity": "fast"})", "not a number"},
        {R"({"name": "X", "axis": "pad leftx", "dead": 1})", "below 1"},
        {R"({"name": "X", "positive": ["a"], "snap": 1})", "true or false"},
        {R"({"name": "X", "positive": ["a"], "sensitivty": 2})", "unknown field"},
        {R"(7)", "not an object"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const std::string json = std::string(R"({"inputs": [{"name": "Good", "positive": ["space"]}, )") + c.Entry + "]}";
        const InputBindings bindings = InputBindings::Parse(json, "mine.json");
        ASSERT_EQ(bindings.Entries().size(), 1u) << c.Entry;
        EXPECT_EQ(bindings.Entries()[0].Name, "Good");
        ASSERT_EQ(log.Lines().size(), 1u) << c.Entry;
        EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("mine.json: entry 1")) << log.Lines()[0].Text;
        EXPECT_TRUE(log.Contains(c.Reason)) << log.Lines()[0].Text;
    }
}

TEST(InputBindings, EntryNameAppearsInTheMessage) {
    LogCapture log;
    InputBindings::Parse(R"({"inputs": [{"name": "Jump", "positive": ["nokey"]}]})", "mine.json");
    EXPECT_TRUE(log.Contains("mine.json: entry 0 (\"Jump\")"));
}

TEST(InputBindings, MissingFileGivesDefaultsAndOneErrorLine) {
    LogCapture log;
    const InputBindings bindings = InputBindings::Load("/nonexistent/input.json");
    EXPECT_EQ(bindings.Entries(), InputBindings::Defaults().Entries());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("/nonexistent/input.json"));
}

TEST(InputBindings, TextThatIsNoBindingTableGivesDefaultsAndOneErrorLine) {
    for (const char* text : {"{", "[]", R"({"inputs": 3})", ""}) {
        LogCapture log;
        const InputBindings bindings = InputBindings::Parse(text, "broken.json");
        EXPECT_EQ(bindings.Entries(), InputBindings::Defaults().Entries()) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_TRUE(log.Contains("broken.json")) << text;
    }
}

TEST(InputBindings, FieldsAndTheirDefaults) {
    const InputBindings b = InputBindings::Parse(
        R"({"inputs": [
            {"name": "K", "positive": ["right"], "negative": ["left", "mouse 1"], "gravity": 2, "sensitivity": 4,
             "dead": 0.2, "snap": true, "invert": true},
            {"name": "K", "positive": ["x"]},
            {"name": "A", "axis": "pad lefttrigger"},
            {"name": "M", "axis": "mouse wheel", "sensitivity": 0.5}]})",
        "t.json");
    ASSERT_EQ(b.Entries().size(), 4u);
    const InputBinding& k = b.Entries()[0];
    EXPECT_EQ(k.Negative.size(), 2u);
    EXPECT_EQ(k.Negative[1].Type, InputControl::Kind::MouseButton);
    EXPECT_EQ(k.Negative[1].Index, 1);
    EXPECT_FLOAT_EQ(k.Gravity, 2.0f);
    EXPECT_FLOAT_EQ(k.Sensitivity, 4.0f);
    EXPECT_FLOAT_EQ(k.Dead, 0.2f);
    EXPECT_TRUE(k.Snap);
    EXPECT_TRUE(k.Invert);
    const InputBinding& plain = b.Entries()[1];
    EXPECT_FLOAT_EQ(plain.Gravity, 3.0f);
    EXPECT_FLOAT_EQ(plain.Sensitivity, 3.0f);
    EXPECT_FALSE(plain.Snap);
    const InputBinding& analog = b.Entries()[2];
    EXPECT_EQ(analog.Axis.Type, InputAxisSource::Kind::PadAxis);
    EXPECT_EQ(analog.Axis.PadAxis, "lefttrigger");
    EXPECT_FLOAT_EQ(analog.Sensitivity, 1.0f);
    EXPECT_EQ(b.Entries()[3].Axis.Type, InputAxisSource::Kind::MouseWheel);
    EXPECT_FLOAT_EQ(b.Entries()[3].Sensitivity, 0.5f);
}

}  // namespace
}  // namespace qv
