/*
 * Checks which material each combined terrain object ends up with: the one configured in
 * TerrainConfig, the one a template already carries, a fallback, or none. Each test writes its
 * files into an assets folder of its own, loads a changed copy of the water island scene through
 * SceneManager, runs frames until the terrain is built and then inspects the renderers by their
 * path under the terrain. The expected materials are compared with what LoadMaterial returns for
 * the same path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonScene.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/world/WorldTest.h"
#include "world/Terrain.h"
#include "world/TerrainConfig.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The water island of the source tree built in an assets folder of its own, whose terrain table names
// test material files (each a plain unlit colour, so that no picture is needed).
class TerrainMaterialsTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Terrain::BuildOnStart = true;
        Terrain::ResetWaiting();
        // Kept so that TearDown can put it back; the shader directory is shared by the whole
        // process and would otherwise leak into later tests.
        _previousShaders = Shader::Directory();
        Shader::SetDirectory(std::string(QV_SOURCE_DIR) + "/assets/shaders");
        // The test's name is part of the path, so tests do not see each other's files, and
        // everything is written to the build tree instead of the source assets.
        _dir = fs::path(QV_BINARY_DIR) / "terrain-material-tests" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would otherwise remain and could hide a missing material.
        fs::remove_all(_dir);
        // The parent folders must exist before the recursive copies below, which create only the
        // last level of their targets.
        for (const char* folder : {"scenes", "terrain", "templates"}) fs::create_directories(_dir / folder);
        const fs::path source = fs::path(QV_SOURCE_DIR) / "assets";
        fs::copy(source / "terrain" / "surfaces", _dir / "terrain" / "surfaces", fs::copy_options::recursive);
        fs::copy(source / "templates" / "terrain", _dir / "templates" / "terrain", fs::copy_options::recursive);
        for (const char* name : {"Ground", "Water", "Foam", "Edge", "Shadow", "FromTemplate"})
            Write("materials/test/" + std::string(name) + ".json", R"({"shader": "Unlit", "color": "#102030FF"})");
        // The grass tufts' own look, which the copied templates name.
        Write("materials/terrain/GrassTuft.json", R"({"shader": "Particle", "color": "#FFFFFFFF"})");
        // From here on asset paths resolve in the test's folder, while the shaders still come from
        // the source tree.
        Application::SetAssetsDir(_dir.string());
        SceneManager::SetSceneSource(LoadJsonScene);
    }

    void TearDown() override {
        Terrain::ResetWaiting();
        Shader::SetDirectory(_previousShaders);
        WorldTest::TearDown();
    }

    // Creates the parent folders first, since opening a stream does not. The stream is a temporary
    // and closes at the end of the statement, so the file is complete before anything reads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((_dir / relative).parent_path());
        std::ofstream(_dir / relative) << text;
    }

    // The source tree's water island with these TerrainConfig fields added, loaded and built.
    Terrain* BuildIsland(const nlohmann::json& configFields) {
        std::ifstream in(fs::path(QV_SOURCE_DIR) / "assets" / "scenes" / "TestIslandWater.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        for (auto& object : scene["objects"])
            for (auto& component : object["components"])
                if (component["type"] == "TerrainConfig")
                    for (const auto& [key, value] : configFields.items()) component["fields"][key] = value;
        // Saved under a new name in the test's folder, so the scene in the source tree stays
        // unchanged.
        Write("scenes/MaterialIsland.json", scene.dump(1));
        SceneManager::LoadScene("MaterialIsland");
        // The first frame lets the loaded scene come up before the search for its root; the four
        // after it give the terrain time to build. A terrain that is still not built is returned
        // as null, so callers need only one check.
        RunFrames(1);
        GameObject* root = GameObject::Find("Terrain");
        Terrain* terrain = root == nullptr ? nullptr : root->GetComponent<Terrain>();
        if (terrain == nullptr) return nullptr;
        RunFrames(4);
        return terrain->IsBuilt() ? terrain : nullptr;
    }

    // A missing child or renderer is recorded as a failure and also gives null. A test that
    // expects null therefore still fails on a wrong path, and passes only when the renderer exists
    // without a material.
    static std::shared_ptr<Material> MaterialOf(Terrain* terrain, const std::string& path) {
        Transform* child = terrain->GetTransform()->Find(path);
        EXPECT_NE(child, nullptr) << path;
        Renderer* renderer = child == nullptr ? nullptr : child->GetComponent<Renderer>();
        EXPECT_NE(renderer, nullptr) << path;
        return renderer == nullptr ? nullptr : renderer->SharedMaterial();
    }

    fs::path _dir;
    std::string _previousShaders;
};

// Keys are TerrainConfig fields; values are paths below the materials folder without the
// extension, so test/Ground is the file materials/test/Ground.json written in SetUp.
const nlohmann::json ALL_MATERIALS = {{"TerrainMaterial", "test/Ground"},  {"WaterMaterial", "test/Water"},
                                      {"WaterFoamMaterial", "test/Foam"}, {"WaterEdgeMaterial", "test/Edge"},
                                      {"ShadowMaterial", "test/Shadow"}};

TEST_F(TerrainMaterialsTest, CombinedObjectsDrawWithTheConfiguredMaterials) {
    // Created before the island so that messages from loading and building are captured too.
    LogCapture log;
    Terrain* terrain = BuildIsland(ALL_MATERIALS);
    ASSERT_NE(terrain, nullptr) << "the island builds";
    EXPECT_FALSE(log.Contains("Material", LogLevel::Warning));

    struct Case {
        const char* Object;
        const char* Material;
    };
    const Case cases[] = {
        {"Terrain_Mesh", "test/Ground"},      {"WaterMesh_1_1", "test/Water"},  {"WaterMesh_1_1/Fringes", "test/Foam"},
        {"WaterMesh_1_1/Edges", "test/Edge"}, {"CornerShadowMesh", "test/Shadow"}, {"ShadowMesh", "test/Shadow"},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Material> material = MaterialOf(terrain, c.Object);
        ASSERT_NE(material, nullptr) << c.Object;
        // Compares pointers: the renderer must hold the shared instance that LoadMaterial returns,
        // not an equal copy.
        EXPECT_EQ(material, LoadMaterial(c.Material)) << c.Object << ": the shared file material";
        EXPECT_EQ(MaterialAssetPath(material.get()), c.Material) << c.Object;
    }
    // The render mesh holds the walls, and collision meshes are not drawn.
    for (const char* object : {"Walls", "TerrainHits_1_Grass (SurfaceData)"})
        EXPECT_EQ(MaterialOf(terrain, object), nullptr) << object;
}

TEST_F(TerrainMaterialsTest, ATemplatesOwnMaterialIsKept) {
    Write("templates/test/Combined.json",
          R"({"name": "Combined", "components": [{"type": "MeshFilter"},
              {"type": "MeshRenderer", "fields": {"Materials": ["test/FromTemplate"]}}]})");
    // A copy, because the table is shared by the tests. It still configures test/Ground for the
    // terrain, so the result shows that the template's material wins over the configured one.
    nlohmann::json fields = ALL_MATERIALS;
    fields["TerrainBlockCombinedPrefab"] = "test/Combined";
    Terrain* terrain = BuildIsland(fields);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(MaterialAssetPath(MaterialOf(terrain, "Terrain_Mesh").get()), "test/FromTemplate");
}

TEST_F(TerrainMaterialsTest, MissingMaterialFilesAreLoggedAndTheIslandStillBuilds) {
    LogCapture log;
    // Three paths name files that do not exist, the foam path is valid, and the edge material is
    // left out altogether, so one island covers all three situations.
    Terrain* terrain = BuildIsland({{"TerrainMaterial", "test/NoGround"}, {"WaterMaterial", "test/NoWater"},
                                    {"WaterFoamMaterial", "test/Foam"}, {"ShadowMaterial", "test/NoShadow"}});
    ASSERT_NE(terrain, nullptr) << "the island builds";
    for (const char* missing : {"NoGround.json", "NoWater.json", "NoShadow.json"})
        EXPECT_EQ(log.Count(missing), 1u) << missing << ": one line, however many objects use it";

    // The ground falls back to the plain lit look so that the island shows; the others draw nothing.
    const std::shared_ptr<Material> ground = MaterialOf(terrain, "Terrain_Mesh");
    ASSERT_NE(ground, nullptr);
    // Only a configured ground material that fails to load gets this fallback.
    EXPECT_EQ(ground->GetShader()->Name(), "Lit");
    EXPECT_EQ(MaterialOf(terrain, "WaterMesh_1_1"), nullptr);
    EXPECT_EQ(MaterialOf(terrain, "CornerShadowMesh"), nullptr);
    // The foam keeps its material although the water mesh above it has none; each path is resolved
    // on its own.
    EXPECT_EQ(MaterialAssetPath(MaterialOf(terrain, "WaterMesh_1_1/Fringes").get()), "test/Foam");
    EXPECT_EQ(MaterialOf(terrain, "WaterMesh_1_1/Edges"), nullptr) << "no path, no material";
}

TEST_F(TerrainMaterialsTest, ATableWithoutMaterialsLogsNothingAboutThem) {
    LogCapture log;
    Terrain* terrain = BuildIsland(nlohmann::json::object());
    ASSERT_NE(terrain, nullptr);
    // No level is given, so a message about materials at any level would fail the test.
    EXPECT_FALSE(log.Contains("Material"));
    // With no path configured the ground stays without a material, unlike the missing file above,
    // which leads to the Lit fallback.
    EXPECT_EQ(MaterialOf(terrain, "Terrain_Mesh"), nullptr);
}

}  // namespace
}  // namespace qv
