/*
 * Checks that render components can be created from their type names and filled from JSON. After
 * RegisterRenderTypes, the Read helper takes a component from TypeRegistry, casts it to the
 * expected class and applies the JSON text to it, and the test then compares the getters with the
 * values written. One LogCapture is shared by all the reads.
 */
#include "platform/render/RenderTypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"

namespace qv {
namespace {

// Returns null when the name is not registered or gives another class, so callers assert on the
// result before using it. The checks in here are EXPECT and not ASSERT, because GoogleTest's
// ASSERT macros return without a value and only compile in functions returning void.
template <class T>
std::unique_ptr<T> Read(const char* type, const char* text, LogCapture& log) {
    std::unique_ptr<Component> component = TypeRegistry::CreateComponent(type);
    EXPECT_NE(component, nullptr) << type;
    // A null component passes through release and dynamic_cast as null, so one check after the
    // cast covers both failures.
    std::unique_ptr<T> typed(dynamic_cast<T*>(component.release()));
    EXPECT_NE(typed, nullptr) << type;
    if (!typed) return nullptr;
    JsonReadContext context;
    context.Source = std::string("test ") + type;
    JsonFieldReader::Apply(nlohmann::json::parse(text), "", context, *typed);
    EXPECT_FALSE(log.Contains("", LogLevel::Warning)) << type;
    return typed;
}

TEST(RenderTypes, ComponentsAreMadeByNameAndReadTheirFields) {
    // The names have to be registered before anything is created or looked up by name.
    RegisterRenderTypes();
    RegisterRenderTypes();  // twice is harmless
    for (const char* name : {"MeshFilter", "MeshRenderer"}) EXPECT_TRUE(TypeRegistry::IsComponent(name)) << name;

    LogCapture log;
    auto camera = Read<Camera>("Camera", R"({"FieldOfView": 70, "NearClipPlane": 0.1, "FarClipPlane": 300,
        "ClearFlags": "DepthOnly", "BackgroundColor": [0.1, 0.2, 0.3, 1], "CullingMask": 5, "Depth": 2})", log);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 70.0f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 300.0f);
    // The enum is written in the JSON by the name of its value, not as a number.
    EXPECT_EQ(camera->ClearFlags(), ClearMode::DepthOnly);
    EXPECT_EQ(camera->BackgroundColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    // The mask is a plain integer of layer bits: 5 is 4 + 1, so bits 2 and 0.
    EXPECT_EQ(camera->CullingMask(), 5);
    EXPECT_FLOAT_EQ(camera->Depth(), 2.0f);

    auto light = Read<Light>("Light", R"({"Color": [1, 0.5, 0.25, 1], "Intensity": 1.5})", log);
    ASSERT_NE(light, nullptr);
    // The JSON key and the getter differ in name here: the field is Color, the getter LightColor.
    EXPECT_EQ(light->LightColor(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(light->Intensity(), 1.5f);

    auto line = Read<LineRenderer>("LineRenderer", R"({"Positions": [[0, 0, 0], [1, 2, 3]], "StartWidth": 0.5,
        "EndWidth": 0.25, "StartColor": [1, 0, 0, 1], "EndColor": [0, 0, 1, 0], "UseWorldSpace": false})", log);
    ASSERT_NE(line, nullptr);
    // The number of points comes from the length of the nested array; no separate count is given.
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(line->StartWidth(), 0.5f);
    EXPECT_FLOAT_EQ(line->EndWidth(), 0.25f);
    EXPECT_EQ(line->EndColor(), Color(0, 0, 1, 0));
    EXPECT_FALSE(line->UseWorldSpace());

    auto fx = Read<ParticleSystem>("ParticleSystem", R"({"StartColor": [0, 1, 0, 1], "StartSize": 0.2,
        "StartLifetime": 3, "StartSpeed": 1, "EmissionRate": 0, "EmissionEnabled": false, "MaxParticles": 50,
        "SimulationSpace": "World", "RenderMode": "Oriented", "PlayOnAwake": false})", log);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->StartColor(), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(fx->StartSize(), 0.2f);
    EXPECT_FLOAT_EQ(fx->StartLifetime(), 3.0f);
    EXPECT_FLOAT_EQ(fx->StartSpeed(), 1.0f);
    // Zero and false are values like any others: a field given as 0 or false must be stored, not
    // taken for a missing one.
    EXPECT_FLOAT_EQ(fx->EmissionRate(), 0.0f);
    EXPECT_FALSE(fx->EmissionEnabled());
    EXPECT_EQ(fx->MaxParticles(), 50);
    // Both enums arrive as text, and the SimulationSpace key is read back through Space().
    EXPECT_EQ(fx->Space(), SimulationSpace::World);
    EXPECT_EQ(fx->RenderMode(), ParticleRenderMode::Oriented);
    EXPECT_FALSE(fx->PlayOnAwake());

    auto projector = Read<Projector>("Projector", R"({"OrthographicSize": 2.5, "AspectRatio": 2,
        "NearClipPlane": 0.5, "FarClipPlane": 20, "IgnoreLayers": 16})", log);
    ASSERT_NE(projector, nullptr);
    EXPECT_FLOAT_EQ(projector->OrthographicSize(), 2.5f);
    EXPECT_FLOAT_EQ(projector->AspectRatio(), 2.0f);
    EXPECT_FLOAT_EQ(projector->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(projector->FarClipPlane(), 20.0f);
    // 16 has only bit 4 set.
    EXPECT_EQ(projector->IgnoreLayers(), 16);
}

}  // namespace
}  // namespace qv
