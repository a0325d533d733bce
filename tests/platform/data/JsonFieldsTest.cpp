#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DataTestTypes.h"
#include "platform/core/Log.h"
#include "platform/data/CopyFields.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFieldWriter.h"

namespace qv::datatest {
namespace {

using nlohmann::json;

// One field of every kind.
struct AllKinds {
    bool B = false;
    int I = 7;
    float F = 0.5f;
    double D = 0.25;
    std::string S = "default";
    Vector2 V2{1, 1};
    Vector3 V3{1, 1, 1};
    Vector4 V4{1, 1, 1, 1};
    Quaternion Q = Quaternion::Identity();
    Color C = Color::White();
    Bounds Bo;
    Surface E = Surface::Grass;
    Settings R;
    std::vector<Settings> RL;
    std::vector<bool> VB;
    std::vector<int> VI;
    std::vector<float> VF;
    std::vector<std::string> VS;
    std::vector<Vector3> VV3;
    std::vector<Quaternion> VQ;
    std::vector<Color> VC;
    std::vector<Surface> VE;
    ResourceRef<OtherAsset> Res;

    void VisitFields(FieldVisitor& v) {
        v.Field("B", B);
        v.Field("I", I);
        v.Field("F", F);
        v.Field("D", D);
        v.Field("S", S);
        v.Field("V2", V2);
        v.Field("V3", V3);
        v.Field("V4", V4);
        v.Field("Q", Q);
        v.Field("C", C);
        v.Field("Bo", Bo);
        v.FieldEnum("E", E, {"Grass", "Sand", "Water"});
        v.Record("R", R);
        v.Record("RL", RL);
        v.Field("VB", VB);
        v.Field("VI", VI);
        v.Field("VF", VF);
        v.Field("VS", VS);
        v.Field("VV3", VV3);
        v.Field("VQ", VQ);
        v.Field("VC", VC);
        v.FieldEnum("VE", VE, {"Grass", "Sand", "Water"});
        v.Field("Res", Res);
    }
};

struct ReadCase {
    const char* Json;
    // The JSON pointer a warning must name; null when the value is good and no warning may appear.
    const char* WarnAt;
    std::function<bool(const AllKinds&)> Check;
};

bool Near(float a, float b) { return std::fabs(a - b) < 1e-5f; }

TEST(JsonFieldReaderTest, ReadsEachKindAndKeepsTheDefaultOnAWrongType) {
    const AllKinds d;  // the defaults
    const std::vector<ReadCase> cases = {
        {R"({"B": true})", nullptr, [](const AllKinds& k) { return k.B; }},
        {R"({"B": 1})", "/B", [](const AllKinds& k) { return !k.B; }},
        {R"({"I": 42})", nullptr, [](const AllKinds& k) { return k.I == 42; }},
        {R"({"I": -3})", nullptr, [](const AllKinds& k) { return k.I == -3; }},
        {R"({"I": 3.0})", nullptr, [](const AllKinds& k) { return k.I == 3; }},
        {R"({"I": 3.5})", "/I", [](const AllKinds& k) { return k.I == 7; }},
        {R"({"I": "4"})", "/I", [](const AllKinds& k) { return k.I == 7; }},
        {R"({"I": 3000000000})", "/I", [](const AllKinds& k) { return k.I == 7; }},
        {R"({"F": 1.5})", nullptr, [](const AllKinds& k) { return k.F == 1.5f; }},
        {R"({"F": 2})", nullptr, [](const AllKinds& k) { return k.F == 2.0f; }},
        {R"({"F": "fast"})", "/F", [](const AllKinds& k) { return k.F == 0.5f; }},
        {R"({"F": null})", "/F", [](const AllKinds& k) { return k.F == 0.5f; }},
        {R"({"D": 0.1})", nullptr, [](const AllKinds& k) { return k.D == 0.1; }},
        {R"({"D": [1]})", "/D", [](const AllKinds& k) { return k.D == 0.25; }},
        {R"({"S": "hi"})", nullptr, [](const AllKinds& k) { return k.S == "hi"; }},
        {R"({"S": 5})", "/S", [](const AllKinds& k) { return k.S == "default"; }},
        {R"({"V2": [2, 3]})", nullptr, [](const AllKinds& k) { return k.V2.x == 2 && k.V2.y == 3; }},
        {R"({"V2": [2]})", "/V2", [](const AllKinds& k) { return k.V2.x == 1 && k.V2.y == 1; }},
        {R"({"V3": [1, 2, 3]})", nullptr, [](const AllKinds& k) { return k.V3.x == 1 && k.V3.y == 2 && k.V3.z == 3; }},
        {R"({"V3": {"x": 1}})", "/V3", [](const AllKinds& k) { return k.V3.x == 1 && k.V3.y == 1; }},
        {R"({"V3": [1, "2", 3]})", "/V3", [](const AllKinds& k) { return k.V3.y == 1; }},
        {R"({"V4": [1, 2, 3, 4]})", nullptr, [](const AllKinds& k) { return k.V4.w == 4 && k.V4.z == 3; }},
        {R"({"Q": [0, 90, 0]})", nullptr,
         [](const AllKinds& k) { return Quaternion::Angle(k.Q, Quaternion::Euler(0, 90, 0)) < 1e-2f; }},
        {R"({"Q": {"x": 0, "y": 0.6, "z": 0, "w": 0.8}})", nullptr,
         [](const AllKinds& k) { return k.Q.y == 0.6f && k.Q.w == 0.8f && k.Q.x == 0 && k.Q.z == 0; }},
        {R"({"Q": [1, 2]})", "/Q", [](const AllKinds& k) { return k.Q.w == 1; }},
        {R"({"Q": {"x": 0, "y": 0, "z": 0}})", "/Q", [](const AllKinds& k) { return k.Q.w == 1; }},
        {R"({"C": "#FF000080"})", nullptr,
         [](const AllKinds& k) { return k.C.r == 1 && k.C.g == 0 && k.C.b == 0 && Near(k.C.a, 128 / 255.0f); }},
        {R"({"C": "#00ff00"})", nullptr, [](const AllKinds& k) { return k.C.r == 0 && k.C.g == 1 && k.C.a == 1; }},
        {R"({"C": [0.1, 0.2, 0.3, 0.4]})", nullptr,
         [](const AllKinds& k) { return k.C.r == 0.1f && k.C.g == 0.2f && k.C.b == 0.3f && k.C.a == 0.4f; }},
        {R"({"C": "red"})", "/C", [](const AllKinds& k) { return k.C.r == 1 && k.C.g == 1; }},
        {R"({"C": "#GG000000"})", "/C", [](const AllKinds& k) { return k.C.g == 1; }},
        {R"({"C": [1, 0, 0]})", "/C", [](const AllKinds& k) { return k.C.g == 1; }},
        {R"({"Bo": {"center": [1, 2, 3], "extents": [4, 5, 6]}})", nullptr,
         [](const AllKinds& k) { return k.Bo.center.y == 2 && k.Bo.extents.z == 6; }},
        {R"({"Bo": [1, 2, 3]})", "/Bo", [](const AllKinds& k) { return k.Bo.center.x == 0; }},
        {R"({"E": "Sand"})", nullptr, [](const AllKinds& k) { return k.E == Surface::Sand; }},
        {R"({"E": 2})", nullptr, [](const AllKinds& k) { return k.E == Surface::Water; }},
        {R"({"E": "Lava"})", "/E", [](const AllKinds& k) { return k.E == Surface::Grass; }},
        {R"({"E": "sand"})", "/E", [](const AllKinds& k) { return k.E == Surface::Grass; }},
        {R"({"E": 3})", "/E", [](const AllKinds& k) { return k.E == Surface::Grass; }},
        {R"({"E": -1})", "/E", [](const AllKinds& k) { return k.E == Surface::Grass; }},
        {R"({"E": true})", "/E", [](const AllKinds& k) { return k.E == Surface::Grass; }},
        {R"({"R": {"Speed": 2.5, "Label": "x", "Steps": [1, 2]}})", nullptr,
         [](const AllKinds& k) { return k.R.Speed == 2.5f && k.R.Label == "x" && k.R.Steps == std::vector<int>{1, 2}; }},
        {R"({"R": {"Speed": "quick", "Label": "y"}})", "/R/Speed",
         [](const AllKinds& k) { return k.R.Speed == 1.0f && k.R.Label == "y"; }},
        {R"({"R": 3})", "/R", [](const AllKinds& k) { return k.R.Speed == 1.0f; }},
        {R"({"RL": [{"Speed": 2}, {"Label": "b"}]})", nullptr,
         [](const AllKinds& k) {
             return k.RL.size() == 2 && k.RL[0].Speed == 2 && k.RL[1].Speed == 1 && k.RL[1].Label == "b";
         }},
        {R"({"RL": [{"Speed": 2}, 5]})", "/RL/1",
         [](const AllKinds& k) { return k.RL.size() == 2 && k.RL[0].Speed == 2 && k.RL[1].Speed == 1; }},
        {R"({"RL": {"Speed": 2}})", "/RL", [](const AllKinds& k) { return k.RL.empty(); }},
        {R"({"VB": [true, false, true]})", nullptr,
         [](const AllKinds& k) { return k.VB == std::vector<bool>{true, false, true}; }},
        {R"({"VI": [1, 2, 3]})", nullptr, [](const AllKinds& k) { return k.VI == std::vector<int>{1, 2, 3}; }},
        {R"({"VI": [1, "two", 3]})", "/VI/1", [](const AllKinds& k) { return k.VI == std::vector<int>{1, 0, 3}; }},
        {R"({"VF": [0.5, 2]})", nullptr, [](const AllKinds& k) { return k.VF == std::vector<float>{0.5f, 2.0f}; }},
        {R"({"VS": ["a", "b"]})", nullptr, [](const AllKinds& k) { return k.VS == std::vector<std::string>{"a", "b"}; }},
        {R"({"VS": "a"})", "/VS", [](const AllKinds& k) { return k.VS.empty(); }},
        {R"({"VV3": [[1, 2, 3], [4, 5, 6]]})", nullptr,
         [](const AllKinds& k) { return k.VV3.size() == 2 && k.VV3[1].x == 4 && k.VV3[1].z == 6; }},
        {R"({"VQ": [[0, 0, 0]]})", nullptr, [](const AllKinds& k) { return k.VQ.size() == 1 && k.VQ[0].w == 1; }},
        {R"({"VC": ["#000000FF", [1, 1, 1, 0]]})", nullptr,
         [](const AllKinds& k) { return k.VC.size() == 2 && k.VC[0].r == 0 && k.VC[1].a == 0; }},
        {R"({"VE": ["Water", 1]})", nullptr,
         [](const AllKinds& k) { return k.VE == std::vector<Surface>{Surface::Water, Surface::Sand}; }},
        {R"({"VE": ["Water", "Mud"]})", "/VE/1",
         [](const AllKinds& k) { return k.VE == std::vector<Surface>{Surface::Water, Surface::Grass}; }},
        {R"({"Res": "data/other.json"})", nullptr,
         [](const AllKinds& k) { return k.Res.Path() == "data/other.json" && !k.Res.IsLoaded(); }},
        {R"({"Res": 3})", "/Res", [](const AllKinds& k) { return k.Res.Path().empty(); }},
    };
    (void)d;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.Json);
        AllKinds kinds;
        LogCapture log;
        JsonReadContext context;
        context.Source = "case.json";
        JsonFieldReader::Apply(json::parse(c.Json), "", context, kinds);
        EXPECT_TRUE(c.Check(kinds));
        if (c.WarnAt != nullptr) {
            EXPECT_TRUE(log.Contains(std::string("case.json: ") + c.WarnAt + ":", LogLevel::Warning));
        } else {
            EXPECT_FALSE(log.Contains("", LogLevel::Warning));
        }
    }
}

TEST(JsonFieldReaderTest, AbsentKeysLeaveFieldsAlone) {
    AllKinds kinds;
    kinds.VI = {4, 5};
    kinds.R.Label = "kept";
    JsonReadContext context;
    JsonFieldReader::Apply(json::object(), "", context, kinds);
    EXPECT_EQ(kinds.I, 7);
    EXPECT_EQ(kinds.VI, (std::vector<int>{4, 5}));
    EXPECT_EQ(kinds.R.Label, "kept");
}

TEST(JsonFieldReaderTest, UnknownKeysAreLoggedOnceAtDebugAndIgnored) {
    LogCapture log;
    JsonReadContext context;
    context.Source = "unknown.json";
    const json source = json::parse(R"({"I": 1, "Nope": 2, "R": {"Deep": 3, "Speed": 4}, "RL": [{"Nope": 5}, {"Nope": 6}]})");
    AllKinds first;
    JsonFieldReader::Apply(source, "/fields", context, first);
    AllKinds second;
    JsonFieldReader::Apply(source, "/fields", context, second);

    EXPECT_EQ(first.I, 1);
    EXPECT_EQ(first.R.Speed, 4.0f);
    EXPECT_TRUE(log.Contains("unknown.json: /fields/Nope: unknown field"));
    EXPECT_TRUE(log.Contains("unknown.json: /fields/R/Deep: unknown field"));
    EXPECT_TRUE(log.Contains("unknown.json: /fields/RL/0/Nope: unknown field"));
    // Once per place and load, however often it comes up: both reads and both list elements give one line.
    EXPECT_EQ(log.Count("/fields/Nope"), 1u);
    EXPECT_EQ(log.Count("/fields/RL/"), 1u);
    EXPECT_EQ(log.Count("Deep"), 1u);
    EXPECT_FALSE(log.Contains("", LogLevel::Info));
}

TEST(JsonFieldReaderTest, ObjectReferencesOutsideScenesAreRefused) {
    Engine::Reset();
    Probe probe;
    LogCapture log;
    JsonReadContext context;
    context.Source = "asset.json";
    JsonFieldReader::Apply(json::parse(R"({"Target": "Somewhere", "Other": null})"), "", context, probe);
    EXPECT_FALSE(probe.Target);
    EXPECT_TRUE(log.Contains("asset.json: /Target: object references only work inside scenes", LogLevel::Warning));
    // An empty reference says nothing wrong.
    EXPECT_FALSE(log.Contains("/Other"));
}

TEST(JsonFieldWriterTest, WritesTheFormsTheReaderReads) {
    AllKinds kinds;
    kinds.B = true;
    kinds.I = -4;
    kinds.F = 0.1f;
    kinds.D = 1.0 / 3.0;
    kinds.V3 = {1.0f, 2.5f, -3.0f};
    kinds.Q = Quaternion::Euler(10, 20, 30);
    kinds.C = Color(0.2f, 0.4f, 0.6f, 0.8f);
    kinds.Bo = Bounds(Vector3(1, 2, 3), Vector3(2, 2, 2));
    kinds.E = Surface::Water;
    kinds.RL = {Settings{3.0f, "a", {1}}, Settings{}};
    kinds.VB = {true, false};
    kinds.VE = {Surface::Sand};
    kinds.Res.SetPath("data/other.json");

    json written = JsonFieldWriter::Write(kinds);
    const std::string text = written.dump();
    // Floats in their shortest form, with a fraction: 1.0 is not written as 1, 0.1f not as 0.10000000149.
    EXPECT_EQ(written["F"].dump(), "0.1");
    EXPECT_EQ(written["V3"].dump(), "[1.0,2.5,-3.0]");
    EXPECT_EQ(written["E"], "Water");
    EXPECT_EQ(written["VE"], json::array({"Sand"}));
    EXPECT_EQ(written["Res"], "data/other.json");
    EXPECT_EQ(written["RL"][0]["Label"], "a");
    EXPECT_EQ(written["VB"], json::array({true, false}));
    EXPECT_TRUE(written["Q"].is_object());

    AllKinds read;
    JsonReadContext context;
    LogCapture log;
    JsonFieldReader::Apply(written, "", context, read);
    EXPECT_FALSE(log.Contains("", LogLevel::Debug)) << text;
    // Bit for bit, so that copies and saved files do not drift.
    EXPECT_EQ(JsonFieldWriter::Write(read), written);
    EXPECT_EQ(read.F, kinds.F);
    EXPECT_EQ(read.D, kinds.D);
    EXPECT_EQ(read.Q.x, kinds.Q.x);
    EXPECT_EQ(read.Q.w, kinds.Q.w);
    EXPECT_EQ(read.C.a, kinds.C.a);
    EXPECT_EQ(read.Bo.extents.x, 1.0f);
    EXPECT_EQ(read.RL.size(), 2u);
    EXPECT_EQ(read.RL[0].Steps, std::vector<int>{1});
}

TEST(JsonFieldWriterTest, EnumValuesWithoutANameAreWrittenAsNumbers) {
    struct WithEnum {
        int Value = 9;
        void VisitFields(FieldVisitor& v) { v.FieldEnum("Value", Value, {"Zero", "One"}); }
    } record;
    EXPECT_EQ(JsonFieldWriter::Write(record)["Value"], 9);
    record.Value = 1;
    EXPECT_EQ(JsonFieldWriter::Write(record)["Value"], "One");
}

TEST(CopyFieldsTest, CopiesAreDeep) {
    AllKinds original;
    original.S = "text";
    original.RL = {Settings{2.0f, "x", {1, 2}}};
    original.VV3 = {{1, 2, 3}};
    original.Q = Quaternion::Euler(0, 45, 0);
    AllKinds copy;
    CopyFields(original, copy);
    original.RL[0].Steps.push_back(3);
    original.VV3.clear();

    EXPECT_EQ(copy.S, "text");
    ASSERT_EQ(copy.RL.size(), 1u);
    EXPECT_EQ(copy.RL[0].Steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy.VV3.size(), 1u);
    EXPECT_EQ(copy.Q.y, original.Q.y);
}

}  // namespace
}  // namespace qv::datatest
