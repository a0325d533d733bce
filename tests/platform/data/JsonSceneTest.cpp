#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DataTestTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Application.h"
#include "platform/data/JsonScene.h"

namespace qv::datatest {
namespace {

using nlohmann::json;

class JsonSceneTest : public DataTest {
protected:
    bool Load(const std::string& name) { return LoadJsonScene(name, SceneManager::ActiveScene()); }

    GameObject* Root(const std::string& name) {
        for (GameObject* root : SceneManager::ActiveScene().GetRootGameObjects())
            if (root->Name() == name) return root;
        return nullptr;
    }

    GameObject* At(const std::string& root, const std::string& path) {
        GameObject* object = Root(root);
        if (object == nullptr || path.empty()) return object;
        Transform* found = object->GetTransform()->Find(path);
        return found != nullptr ? found->GetGameObject() : nullptr;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(JsonSceneTest, BuildsNestedObjectsWithTheirKeysAndComponents) {
    LogCapture log;
    ASSERT_TRUE(Load("course"));
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
    ASSERT_EQ(SceneManager::ActiveScene().RootCount(), 3u);

    GameObject* hole = Root("Hole");
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->Layer(), 4);
    EXPECT_EQ(hole->Tag(), "Finish");
    ExpectNear(hole->GetTransform()->LocalPosition(), {1, 2, 3});
    EXPECT_LT(Quaternion::Angle(hole->GetTransform()->LocalRotation(), Quaternion::Euler(0, 90, 0)), 1e-2f);
    ExpectNear(hole->GetTransform()->LocalScale(), {2, 2, 2});
    ASSERT_NE(hole->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(hole->GetComponent<Marker>()->Note, "cup");
    ASSERT_NE(hole->GetComponent<Plain>(), nullptr);
    EXPECT_FALSE(hole->GetComponent<Plain>()->Enabled());

    ASSERT_EQ(hole->GetTransform()->ChildCount(), 2u);
    EXPECT_EQ(hole->GetTransform()->GetChild(0)->Name(), "Flag");
    EXPECT_EQ(hole->GetTransform()->GetChild(1)->Name(), "Rim");
    GameObject* cloth = At("Hole", "Flag/Cloth");
    ASSERT_NE(cloth, nullptr);
    EXPECT_FALSE(cloth->ActiveSelf());
    ASSERT_NE(cloth->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(cloth->GetComponent<Probe>()->Value, 5);
    // Positions are local to the parent.
    ExpectNear(At("Hole", "Flag")->GetTransform()->LocalPosition(), {0, 1, 0});
}

TEST_F(JsonSceneTest, TemplateInstancesTakeOverridesAndKeepTheirOwnReferences) {
    LogCapture log;
    ASSERT_TRUE(Load("course"));
    GameObject* mill = Root("Mill");
    GameObject* plain = Root("Windmill");
    ASSERT_NE(mill, nullptr);
    ASSERT_NE(plain, nullptr);
    GameObject* blades = At("Mill", "Blades");
    GameObject* plainBlades = At("Windmill", "Blades");
    ASSERT_NE(blades, nullptr);
    ASSERT_NE(plainBlades, nullptr);

    // Root keys: the instance's where given, the template's otherwise.
    ExpectNear(mill->GetTransform()->Position(), {10, 0, 0});
    ExpectNear(plain->GetTransform()->Position(), {-10, 0, 0});
    EXPECT_EQ(mill->Layer(), 3);

    // A component the template has is changed in place; one it lacks is added.
    ASSERT_EQ(mill->GetComponents<Probe>().size(), 1u);
    Probe* probe = mill->GetComponent<Probe>();
    EXPECT_EQ(probe->Value, 10);
    ASSERT_NE(mill->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(mill->GetComponent<Marker>()->Note, "added");
    EXPECT_EQ(plain->GetComponent<Probe>()->Value, 1);
    EXPECT_EQ(plain->GetComponent<Marker>(), nullptr);

    // The template's references point inside each instance; the override's into the scene.
    EXPECT_EQ(probe->Target.Get(), blades);
    EXPECT_EQ(probe->Other.Get(), blades->GetComponent<Probe>());
    EXPECT_EQ(probe->Mark.Get(), Root("Hole")->GetComponent<Marker>());
    EXPECT_EQ(plain->GetComponent<Probe>()->Target.Get(), plainBlades);
    EXPECT_EQ(blades->GetComponent<Probe>()->Target.Get(), mill);
    EXPECT_EQ(plainBlades->GetComponent<Probe>()->Target.Get(), plain);

    // Overrides by path, and extra children.
    EXPECT_FALSE(blades->ActiveSelf());
    EXPECT_EQ(blades->Layer(), 6);
    EXPECT_EQ(blades->GetComponent<Probe>()->Value, 20);
    EXPECT_TRUE(plainBlades->ActiveSelf());
    EXPECT_EQ(plainBlades->GetComponent<Probe>()->Value, 2);
    ASSERT_NE(At("Mill", "Extra"), nullptr);
    EXPECT_EQ(At("Windmill", "Extra"), nullptr);
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
}

TEST_F(JsonSceneTest, ReferencesResolveForwardsAndMissingOnesStayEmpty) {
    LogCapture log;
    ASSERT_TRUE(Load("refs"));
    Probe* tee = Root("Tee")->GetComponent<Probe>();
    GameObject* hole = Root("Hole");
    GameObject* flag = At("Hole", "Flag");
    Probe* flagProbe = flag->GetComponent<Probe>();
    Probe* broken = Root("Broken")->GetComponent<Probe>();

    // Hole and Flag come after Tee in the file.
    EXPECT_EQ(tee->Target.Get(), flag);
    EXPECT_EQ(tee->Other.Get(), flagProbe);
    EXPECT_EQ(tee->Mark.Get(), hole->GetComponent<Marker>());
    ASSERT_EQ(tee->Points.size(), 3u);
    EXPECT_EQ(tee->Points[0].Get(), hole->GetTransform());
    EXPECT_EQ(tee->Points[1].Get(), flag->GetTransform());
    EXPECT_EQ(tee->Points[2].Get(), nullptr);
    EXPECT_EQ(flagProbe->Target.Get(), Root("Tee"));
    EXPECT_EQ(flagProbe->Other.Get(), nullptr);
    EXPECT_EQ(broken->Target.Get(), nullptr);
    EXPECT_EQ(broken->Mark.Get(), nullptr);
    EXPECT_EQ(broken->Other.Get(), nullptr);

    const std::string file = FixturesDir() + "/scenes/refs.json: ";
    EXPECT_TRUE(log.Contains(file + "/objects/0/components/0/fields/Points/2: reference \"Nowhere\": no object",
                             LogLevel::Warning));
    EXPECT_TRUE(log.Contains(file + "/objects/1/children/0/components/0/fields/Other: reference \"Tee/Gone\"",
                             LogLevel::Warning));
    EXPECT_TRUE(log.Contains(file + "/objects/2/components/0/fields/Target", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"Tee\" has no component of the field's type", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"Tee\" has no Marker that fits the field", LogLevel::Warning));

    // Nothing woke before every reference was set.
    EXPECT_EQ(Probe::AwakeLog, (std::vector<std::string>{"Tee:Flag:Flag", "Flag:Tee:-", "Broken:-:-"}));
}

TEST_F(JsonSceneTest, BadScenesGiveFalseAndSayWhy) {
    struct Case {
        const char* Name;
        const char* Reason;
    };
    const std::vector<Case> cases = {
        {"missing", "scenes/missing.json: cannot be opened"},
        {"notjson", "scenes/notjson.json: not valid JSON"},
        {"toplist", "scenes/toplist.json: expected {\"objects\": [...]}, got an array"},
        {"noobjects", "scenes/noobjects.json: /objects: expected an array of objects, got nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogCapture log;
        EXPECT_FALSE(Load(c.Name));
        EXPECT_TRUE(log.Contains(c.Reason, LogLevel::Error));
        EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
    }
    LogCapture log;
    EXPECT_FALSE(Load("notjson"));
    EXPECT_TRUE(log.Contains("line 1", LogLevel::Error));
}

TEST_F(JsonSceneTest, BadEntriesAreLoggedAndSkipped) {
    LogCapture log;
    ASSERT_TRUE(Load("messy"));
    const std::string file = FixturesDir() + "/scenes/messy.json: ";
    const std::vector<std::pair<std::string, LogLevel>> expected = {
        {file + "/objects/0: expected an object, got a string; skipped", LogLevel::Warning},
        {file + "/objects/1/layer: 40 is not a layer", LogLevel::Warning},
        {file + "/objects/1/colour: unknown field", LogLevel::Debug},
        {file + "/objects/1/components/0/type: \"NoSuchComponent\" is not a registered component type",
         LogLevel::Warning},
        {file + "/objects/1/components/1/type: the Transform comes from position", LogLevel::Warning},
        {file + "/objects/1/components/2: expected a component object, got an integer", LogLevel::Warning},
        {file + "/objects/1/components/3/type: expected a component type name", LogLevel::Warning},
        {file + "/objects/1/components/4/fields/Value: expected a whole number", LogLevel::Warning},
        {file + "/objects/1/components/4/fields/Speeed: unknown field", LogLevel::Debug},
        {file + "/objects/1/components/5/enabled: a Marker cannot be disabled", LogLevel::Warning},
        {file + "/objects/1/components/6/fields/Ghost: unknown field", LogLevel::Debug},
        {file + "/objects/2/template: \"nowhere\" could not be loaded", LogLevel::Warning},
        {"templates/nowhere.json: cannot be opened", LogLevel::Error},
        {"templates/loop.json: /template: \"loop\" contains itself", LogLevel::Error},
        {"templates/notjson.json: not valid JSON", LogLevel::Error},
        {file + "/objects/5/children: expected an array of objects, got an object", LogLevel::Warning},
    };
    for (const auto& [fragment, level] : expected) EXPECT_TRUE(log.Contains(fragment, level)) << fragment;

    GameObject* good = Root("Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->Layer(), 0);
    EXPECT_EQ(good->ComponentCount(), 4u);  // Transform, Probe, Marker, Plain
    ASSERT_NE(good->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(good->GetComponent<Probe>()->Value, 0);
    EXPECT_EQ(good->GetComponent<Probe>()->Ground, Surface::Water);
    ASSERT_NE(Root("Tail"), nullptr);
    // Good and Tail; the entries that failed left nothing behind.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 2u);
}

TEST_F(JsonSceneTest, IsTheSceneSourceOfTheSceneManager) {
    SceneManager::SetSceneSource(LoadJsonScene);
    SceneManager::LoadScene("refs");
    RunFrame();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "refs");
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 3u);
    EXPECT_EQ(Probe::AwakeLog.size(), 3u);

    LogCapture log;
    SceneManager::LoadScene("notjson");
    RunFrame();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "refs");
    EXPECT_NE(Root("Tee"), nullptr);
    EXPECT_TRUE(log.Contains("notjson.json: not valid JSON", LogLevel::Error));
}

// Equal up to float noise (Euler angles do not read back bit for bit).
bool NearlyEqual(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-3;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!NearlyEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        for (const auto& [key, value] : a.items())
            if (!b.contains(key) || !NearlyEqual(value, b[key])) return false;
        return true;
    }
    return a == b;
}

TEST_F(JsonSceneTest, SavedScenesLoadBackTheSame) {
    ASSERT_TRUE(Load("course"));
    json saved = SaveSceneJson(SceneManager::ActiveScene());
    ASSERT_EQ(saved["objects"].size(), 3u);
    const json& mill = saved["objects"][1];
    EXPECT_EQ(mill["name"], "Mill");
    ASSERT_EQ(mill["components"].size(), 2u);
    const json& fields = mill["components"][0]["fields"];
    EXPECT_EQ(fields["Target"], "Mill/Blades");
    EXPECT_EQ(fields["Other"], (json{{"path", "Mill/Blades"}, {"component", "Probe"}}));
    EXPECT_EQ(fields["Mark"], (json{{"path", "Hole"}, {"component", "Marker"}}));
    EXPECT_EQ(saved["objects"][0]["components"][1], (json{{"type", "Plain"}, {"enabled", false}}));

    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "qv-data-saved";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "saved.json") << saved.dump(2);
    Engine::Reset();
    Application::SetAssetsDir(dir.string());
    LogCapture log;
    ASSERT_TRUE(Load("saved"));
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
    json again = SaveSceneJson(SceneManager::ActiveScene());
    EXPECT_TRUE(NearlyEqual(again, saved)) << again.dump(1) << "\n" << saved.dump(1);
    Probe* probe = Root("Mill")->GetComponent<Probe>();
    EXPECT_EQ(probe->Target.Get(), At("Mill", "Blades"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv::datatest
