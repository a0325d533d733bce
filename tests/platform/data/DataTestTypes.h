#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/DataAsset.h"
#include "platform/data/FieldVisitor.h"
#include "platform/core/Reflected.h"
#include "platform/data/ResourceRef.h"

namespace qv::datatest {

enum class Surface { Grass, Sand, Water };

// A nested plain record.
struct Settings {
    float Speed = 1.0f;
    std::string Label;
    std::vector<int> Steps;

    void VisitFields(FieldVisitor& v) {
        v.Field("Speed", Speed);
        v.Field("Label", Label);
        v.Field("Steps", Steps);
    }
};

// A component that is not a behaviour, with one field.
class Marker : public Component {
public:
    const char* TypeName() const override { return "Marker"; }
    std::string Note;
    void VisitFields(FieldVisitor& v) override { v.Field("Note", Note); }
};

// A behaviour with fields and references that notes, when it wakes, what its references point at.
class Probe : public Behaviour {
public:
    const char* TypeName() const override { return "Probe"; }

    int Value = 0;
    Surface Ground = Surface::Grass;
    Settings Tuning;
    std::vector<Settings> Stages;
    Ref<GameObject> Target;
    // Ref<Probe> cannot be declared inside Probe (Ref checks its type when declared), so another probe
    // is held as a behaviour and picked by the component type name in the file.
    Ref<Behaviour> Other;
    Ref<Marker> Mark;
    std::vector<Ref<Transform>> Points;

    // "<object>:<target name or ->-><other's object name or ->", one line per Awake, in order.
    static std::vector<std::string> AwakeLog;

    void Awake() override {
        AwakeLog.push_back(Name() + ":" + (Target ? Target->Name() : "-") + ":" +
                           (Other ? Other->Name() : "-"));
    }

    void VisitFields(FieldVisitor& v) override {
        v.Field("Value", Value);
        v.FieldEnum("Ground", Ground, {"Grass", "Sand", "Water"});
        v.Record("Tuning", Tuning);
        v.Record("Stages", Stages);
        v.Field("Target", Target);
        v.Field("Other", Other);
        v.Field("Mark", Mark);
        v.Field("Points", Points);
    }
};

// Registered, but without fields.
class Plain : public Behaviour {
public:
    const char* TypeName() const override { return "Plain"; }
};

// Never registered.
class Stray : public Behaviour {
public:
    const char* TypeName() const override { return "Stray"; }
};

struct HoleInfo {
    int Par = 3;
    std::string Scene;
    std::vector<Vector3> Points;

    void VisitFields(FieldVisitor& v) {
        v.Field("Par", Par);
        v.Field("Scene", Scene);
        v.Field("Points", Points);
    }
};

class OtherAsset;

class CourseAsset : public DataAsset {
public:
    CourseAsset() { ++Constructed; }
    static int Constructed;

    std::string Title = "untitled";
    Color Tint = Color::White();
    Surface Ground = Surface::Grass;
    std::vector<HoleInfo> Holes;
    ResourceRef<OtherAsset> Extra;

    void VisitFields(FieldVisitor& v) override {
        v.Field("Title", Title);
        v.Field("Tint", Tint);
        v.FieldEnum("Ground", Ground, {"Grass", "Sand", "Water"});
        v.Record("Holes", Holes);
        v.Field("Extra", Extra);
    }
};

class OtherAsset : public DataAsset {
public:
    int Amount = 0;
    void VisitFields(FieldVisitor& v) override { v.Field("Amount", Amount); }
};

void RegisterDataTestTypes();

// Every test starts and ends with an empty engine, the test types registered and the fixtures as
// the assets folder.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void RunFrame();

    double _realtime = 0.0;
};

std::string FixturesDir();

}  // namespace qv::datatest
