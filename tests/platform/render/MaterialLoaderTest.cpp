/*
 * Writes small JSON material files into a test folder, loads them through LoadMaterial and checks
 * both the material and what was logged. The fixture redirects the assets and shader directories,
 * which are process-wide, and puts them back afterwards. The first tests cover the loader itself:
 * values, defaults, sharing and failures. The later ones reach it through ResourceRef, a
 * renderer's field, templates and scenes, where comparing pointers with LoadMaterial proves that
 * the same object is in use. A LogCapture is created before the load whose messages it has to
 * hold.
 */
#include "platform/render/MaterialLoader.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Instantiate.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFieldWriter.h"
#include "platform/data/JsonScene.h"
#include "platform/data/ResourceRef.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Shader.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Each test gets an assets folder of its own (so the caches never carry a file over from another test)
// and the source tree's shaders.
class MaterialLoaderTest : public ::testing::Test {
protected:
    // Both directories are saved before they are replaced, so that TearDown can restore them. The
    // folder takes its name from the running test and is emptied first, because files left by an
    // earlier run could otherwise satisfy a test that expects them to be missing.
    void SetUp() override {
        Engine::Reset();
        RegisterRenderTypes();
        _previousAssets = Application::AssetsDir();
        _previousShaders = Shader::Directory();
        Shader::SetDirectory(std::string(QV_SOURCE_DIR) + "/assets/shaders");
        _dir = fs::path(QV_BINARY_DIR) / "material-tests" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(_dir);
        fs::create_directories(_dir / "materials");
        Application::SetAssetsDir(_dir.string());
        // A 2 x 1 picture: red, then green.
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
        fs::create_directories(_dir / "pictures");
        // The last argument is the row stride in bytes: 2 pixels * 4 channels = 8. The function
        // returns 0 on failure, and a fatal failure in SetUp makes GoogleTest skip the test body
        // but still run TearDown.
        ASSERT_NE(stbi_write_png((_dir / "pictures" / "two.png").string().c_str(), 2, 1, 4, pixels, 8), 0);
    }

    // Without the restore, tests that run later in the same process would go on looking for assets
    // in this test's folder.
    void TearDown() override {
        Engine::Reset();
        Application::SetAssetsDir(_previousAssets);
        Shader::SetDirectory(_previousShaders);
    }

    // Creates the parent folders as needed and replaces a file that already exists. The stream is
    // a temporary, so it is flushed and closed at the end of the statement and the text is on disk
    // before the caller loads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((_dir / relative).parent_path());
        std::ofstream(_dir / relative) << text;
    }

    fs::path _dir;
    std::string _previousAssets;
    std::string _previousShaders;
};

TEST_F(MaterialLoaderTest, AGoodFileSetsEveryValue) {
    Write("materials/water/Pond.json", R"({
        "shader": "Water",
        "color": "#336699CC",
        "textures": {"_MainTex": "pictures/two.png"},
        "floats": {"_WaveHeight": 0.25, "_FadeFoam": 1},
        "colors": {"_ShallowColor": "#80FF00", "_Tint": [0.5, 0.25, 1.0]},
        "vectors": {"_Wind": [1, 2], "_Full": [1, 2, 3, 4]},
        "keywords": ["WATER_WAVES"],
        "queue": 3100
    })");
    LogCapture log;
    std::shared_ptr<Material> material = LoadMaterial("water/Pond");
    ASSERT_NE(material, nullptr);
    // The message is evaluated only when the check fails, and then there is at least one line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().Text;

    EXPECT_EQ(material->GetShader()->Name(), "Water");
    EXPECT_FALSE(material->GetShader()->IsErrorShader());
    EXPECT_EQ(material->Name(), "water/Pond");
    // Hex pairs are read in the order red, green, blue, alpha. Comparing as Color32 brings the
    // channels back to bytes, so a value such as 0x33 / 255 = 0.2 needs no exact float match.
    EXPECT_EQ(Color32(material->GetColor()), Color32(0x33, 0x66, 0x99, 0xCC));
    ASSERT_NE(material->MainTexture(), nullptr);
    EXPECT_TRUE(material->MainTexture()->IsValid());
    EXPECT_EQ(material->MainTexture()->Width(), 2);
    // Pixel 1 is the green one, so this shows that the picture's real content was loaded and not
    // just its size.
    EXPECT_EQ(material->MainTexture()->GetPixel(1, 0), Color32(0, 255, 0, 255));
    EXPECT_FLOAT_EQ(material->GetFloat("_WaveHeight"), 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_FadeFoam"), 1.0f);
    EXPECT_EQ(Color32(material->GetColor("_ShallowColor")), Color32(0x80, 0xFF, 0x00, 0xFF)) << "no alpha is opaque";
    // A list of three numbers gets alpha 1, like a hex colour without its last pair. The
    // components used here are exact in binary, which lets the test compare with EXPECT_EQ.
    EXPECT_EQ(material->GetColor("_Tint"), Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(material->GetVector("_Wind"), Vector4(1, 2, 0, 0)) << "missing components are 0";
    EXPECT_EQ(material->GetVector("_Full"), Vector4(1, 2, 3, 4));
    EXPECT_TRUE(material->IsKeywordEnabled("WATER_WAVES"));
    EXPECT_EQ(material->Keywords().size(), 1u);
    EXPECT_EQ(material->RenderQueue(), 3100);
}

TEST_F(MaterialLoaderTest, AnEmptyObjectIsAPlainWhiteLitMaterial) {
    Write("materials/Plain.json", "{}");
    LogCapture log;
    std::shared_ptr<Material> material = LoadMaterial("Plain");
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(material->GetShader()->Name(), "Lit");
    EXPECT_EQ(material->GetColor(), Color::White());
    // Compared with the shader's own queue instead of a number, so the test holds if the Lit
    // shader's queue changes.
    EXPECT_EQ(material->RenderQueue(), material->GetShader()->Queue());
    EXPECT_TRUE(material->Keywords().empty());
    EXPECT_TRUE(material->Textures().empty());
}

TEST_F(MaterialLoaderTest, MaterialsAndTexturesAreSharedByPathWhileHeld) {
    Write("materials/Shared.json", R"({"textures": {"_MainTex": "pictures/two.png"}})");
    std::shared_ptr<Material> first = LoadMaterial("Shared");
    ASSERT_NE(first, nullptr);
    // These compare pointers, not contents: different spellings of a path have to lead to one
    // cache entry, or two users of a file would each get a material of their own.
    EXPECT_EQ(LoadMaterial("Shared.json"), first) << "with or without the extension";
    EXPECT_EQ(LoadMaterial("./Shared"), first) << "the same file";
    EXPECT_EQ(LoadTexture("pictures/two.png"), first->MainTexture());
    EXPECT_EQ(MaterialAssetPath(first.get()), "Shared");

    // The copy has the same values but is another object. The path belongs to the instance that
    // LoadMaterial handed out, not to its contents.
    Material copy(*first);
    EXPECT_EQ(MaterialAssetPath(&copy), "") << "a copy is not the file's material";
    Material made(Shader::Find("Lit"));
    EXPECT_EQ(MaterialAssetPath(&made), "");
    EXPECT_EQ(MaterialAssetPath(nullptr), "");

    // Once nobody holds it, the file is read again (and picks up a change).
    first.reset();
    // The copy is still alive here, yet it does not keep the file's material cached. Black proves
    // a fresh read: the first version of the file set no colour, so a cache that owned its
    // materials would still return a white one.
    Write("materials/Shared.json", R"({"color": "#000000FF"})");
    std::shared_ptr<Material> again = LoadMaterial("Shared");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetColor(), Color::Black());
}

TEST_F(MaterialLoaderTest, FilesThatCannotBeUsedGiveNullWithOneLine) {
    Write("materials/NotJson.json", "{ this is not json");
    Write("materials/List.json", R"(["Lit"])");
    Write("materials/Text.json", R"("Lit")");
    struct Case {
        const char* Path;
        const char* Logged;
    };
    // The first two files do not exist, the third does not parse, and List and Text are valid JSON
    // whose root is not an object. The last case has no file to name, so its message is matched by
    // other words.
    const Case cases[] = {
        {"Missing", "Missing.json"},
        {"sub/AlsoMissing", "AlsoMissing.json"},
        {"NotJson", "NotJson.json"},
        {"List", "List.json"},
        {"Text", "Text.json"},
        {"", "empty path"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(LoadMaterial(c.Path), nullptr) << c.Path;
        // Exactly one line: a failure reported at two levels of the loader would fail here.
        ASSERT_EQ(log.Lines().size(), 1u) << c.Path;
        EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error) << c.Path;
        EXPECT_TRUE(log.Contains(c.Logged)) << c.Path << ": " << log.Lines()[0].Text;
    }
}

// Unlike a file that cannot be used at all, a bad value costs only itself: the material is still
// made, the value falls back to its default and a warning names the key.
TEST_F(MaterialLoaderTest, BadValuesAreLoggedAndGetTheirDefaults) {
    struct Case {
        const char* Body;    // the file's other keys, beside a good "_Kept" float
        const char* Logged;  // a fragment of the one warning
        // Looks at what took the bad value's place in the loaded material.
        std::function<void(const Material&)> Check;
    };
    const auto litShader = [](const Material& m) { EXPECT_EQ(m.GetShader()->Name(), "Lit"); };
    const auto white = [](const Material& m) { EXPECT_EQ(m.GetColor(), Color::White()); };
    const auto shaderQueue = [](const Material& m) { EXPECT_EQ(m.RenderQueue(), m.GetShader()->Queue()); };
    const auto noKeywords = [](const Material& m) { EXPECT_TRUE(m.Keywords().empty()); };
    // Some cases are well formed and fail for a less visible reason. 1e300 is a valid JSON number
    // but exceeds the largest float, about 3.4e38. WATER_WAVES is accepted with the Water shader,
    // but these files name no shader and so get Lit, which refuses it. A vector takes one to four
    // numbers, so both the empty list and the list of five are rejected. The last case is a
    // misspelt key, which is reported instead of being passed over.
    const Case cases[] = {
        {R"("shader": 5)", "\"shader\"", litShader},
        {R"("shader": "")", "\"shader\"", litShader},
        {R"("shader": "NoSuchShader")", "NoSuchShader", litShader},
        {R"("color": "#12345")", "\"color\"", white},
        {R"("color": "#GG0000FF")", "\"color\"", white},
        {R"("color": "336699")", "\"color\"", white},
        {R"("color": [1, 0])", "\"color\"", white},
        {R"("color": [1, 0, "a"])", "\"color\"", white},
        {R"("color": {"r": 1})", "\"color\"", white},
        {R"("floats": {"_Bad": "high"})", "floats/_Bad", [](const Material& m) { EXPECT_FALSE(m.HasProperty("_Bad")); }},
        {R"("floats": {"_Huge": 1e300})", "floats/_Huge", [](const Material& m) { EXPECT_FALSE(m.HasProperty("_Huge")); }},
        {R"("floats": [1, 2])", "\"floats\"", [](const Material&) {}},
        {R"("colors": {"_C": "red"})", "colors/_C", [](const Material& m) { EXPECT_FALSE(m.HasProperty("_C")); }},
        {R"("vectors": {"_V": [1, 2, 3, 4, 5]})", "vectors/_V", [](const Material& m) { EXPECT_FALSE(m.HasProperty("_V")); }},
        {R"("vectors": {"_V": []})", "vectors/_V", [](const Material& m) { EXPECT_FALSE(m.HasProperty("_V")); }},
        {R"("vectors": {"_V": 3})", "vectors/_V", [](const Material& m) { EXPECT_FALSE(m.HasProperty("_V")); }},
        {R"("textures": {"_MainTex": 3})", "textures/_MainTex", [](const Material& m) { EXPECT_EQ(m.MainTexture(), nullptr); }},
        {R"("textures": "pictures/two.png")", "\"textures\"", [](const Material& m) { EXPECT_EQ(m.MainTexture(), nullptr); }},
        {R"("keywords": ["WATER_WAVES"])", "WATER_WAVES", noKeywords},
        {R"("keywords": "WATER_WAVES")", "\"keywords\"", noKeywords},
        {R"("keywords": [7])", "keyword", noKeywords},
        {R"("queue": -5)", "\"queue\"", shaderQueue},
        {R"("queue": 2.5)", "\"queue\"", shaderQueue},
        {R"("queue": "3000")", "\"queue\"", shaderQueue},
        {R"("queue": 100000)", "\"queue\"", shaderQueue},
        {R"("colour": "#FFFFFFFF")", "colour", white},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Bad" + std::to_string(n++);
        const std::string body = c.Body;
        // A body that starts with "floats" gets no second "floats" key, since the parser keeps
        // only one value per key and the bad one would be lost. Other bodies become, for example,
        // {"queue": -5, "floats": {"_Kept": 2}}.
        const bool badFloats = body.find("\"floats\"") == 0;
        // Every file also holds a good value next to the bad one, which must survive it.
        Write("materials/" + name + ".json", "{" + body + (badFloats ? "" : R"(, "floats": {"_Kept": 2})") + "}");
        LogCapture log;
        std::shared_ptr<Material> material = LoadMaterial(name);
        ASSERT_NE(material, nullptr) << c.Body;
        EXPECT_TRUE(log.Contains(c.Logged, LogLevel::Warning)) << c.Body;
        // The unknown shader is the one case allowed to log an error beside its warning.
        if (body.find("NoSuchShader") == std::string::npos) {
            EXPECT_FALSE(log.Contains("", LogLevel::Error)) << c.Body << ": a bad value is no error";
        }
        EXPECT_TRUE(log.Contains(name)) << c.Body << ": the file is named";
        if (!badFloats) {
            EXPECT_FLOAT_EQ(material->GetFloat("_Kept"), 2.0f) << c.Body;
        }
        c.Check(*material);
    }
}

// A missing texture differs from a missing material: the caller gets a usable white object, not
// null, and has to ask IsValid() to tell the difference.
TEST_F(MaterialLoaderTest, AMissingTextureIsWhiteAndLoggedEachTime) {
    Write("materials/NoPicture.json", R"({"textures": {"_MainTex": "pictures/none.png"}})");
    LogCapture log;
    std::shared_ptr<Material> material = LoadMaterial("NoPicture");
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->MainTexture(), nullptr);
    EXPECT_FALSE(material->MainTexture()->IsValid());
    EXPECT_EQ(material->MainTexture()->GetPixel(0, 0), Color32(255, 255, 255, 255));
    EXPECT_EQ(log.Count("none.png"), 1u);
    std::shared_ptr<Texture> again = LoadTexture("pictures/none.png");
    EXPECT_FALSE(again->IsValid());
    // The capture spans both loads, so the count is a running total: one line from the material's
    // load and one from the direct call.
    EXPECT_EQ(log.Count("none.png"), 2u) << "a stand-in is not cached, so a file added later is read";
}

TEST_F(MaterialLoaderTest, AResourceRefLoadsThroughTheMaterialLoader) {
    Write("materials/Ref.json", R"({"color": "#FF0000FF"})");
    ResourceRef<Material> ref("Ref");
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_EQ(ref.Get()->GetColor(), Color::Red());
    // The reference shares the loader's cached material; a private load would give another
    // pointer.
    EXPECT_EQ(ref.GetShared(), LoadMaterial("Ref"));

    LogCapture log;
    ResourceRef<Material> missing("Gone");
    // The second Get must not log again, so the reference remembers that its load failed, where
    // LoadTexture tries afresh on every call.
    EXPECT_EQ(missing.Get(), nullptr);
    EXPECT_EQ(missing.Get(), nullptr);
    EXPECT_EQ(log.Count("Gone.json"), 1u) << "not repeated";
}

// The "Materials" field of a mesh renderer: read from data, written back, copied.
TEST_F(MaterialLoaderTest, AMeshRendererReadsAndWritesItsMaterialsField) {
    Write("materials/A.json", R"({"color": "#FF0000FF"})");
    Write("materials/B.json", R"({"shader": "Unlit"})");
    GameObject* object = GameObject::Create("Drawn");
    object->AddComponent<MeshFilter>();
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();

    LogCapture log;
    JsonReadContext context;
    context.Source = "test";
    JsonFieldReader::Apply(nlohmann::json::parse(R"({"Materials": ["A", "Missing", "B"]})"), "", context, *renderer);
    // The missing file must not shorten the list, or B would move from slot 2 to slot 1.
    ASSERT_EQ(renderer->SharedMaterials().size(), 3u);
    EXPECT_EQ(renderer->SharedMaterials()[0], LoadMaterial("A"));
    EXPECT_EQ(renderer->SharedMaterials()[1], nullptr) << "a missing file leaves its slot empty";
    EXPECT_EQ(renderer->SharedMaterials()[2], LoadMaterial("B"));
    EXPECT_EQ(log.Count("Missing.json"), 1u);

    const nlohmann::json written = JsonFieldWriter::Write(*renderer);
    // Slot 1 holds a null pointer and is still written as "Missing", so the names read from data
    // are kept beside the materials. Saving a scene while a file is absent therefore does not lose
    // the reference.
    EXPECT_EQ(written["Materials"], nlohmann::json::parse(R"(["A", "Missing", "B"])")) << written.dump();

    // Materials set in code are written by their file path; one made in code has none.
    renderer->SetSharedMaterials({LoadMaterial("B"), std::make_shared<Material>(Shader::Find("Lit"))});
    EXPECT_EQ(JsonFieldWriter::Write(*renderer)["Materials"], nlohmann::json::parse(R"(["B", ""])"));
    renderer->SetSharedMaterial(LoadMaterial("A"));
    // SetSharedMaterial replaces slot 0 only; the material made in code stays in slot 1, so the
    // list still has two entries.
    EXPECT_EQ(JsonFieldWriter::Write(*renderer)["Materials"], nlohmann::json::parse(R"(["A", ""])"));

    // A copy of a renderer whose materials were made in code has none, as before it had any.
    GameObject* made = GameObject::Create("Made");
    made->AddComponent<MeshFilter>();
    made->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Lit")));
    GameObject* madeCopy = Instantiate(made);
    ASSERT_NE(madeCopy, nullptr);
    // No slots at all, as opposed to one slot holding null.
    EXPECT_TRUE(madeCopy->GetComponent<MeshRenderer>()->SharedMaterials().empty());

    // A file without the field keeps what the renderer has.
    JsonFieldReader::Apply(nlohmann::json::object(), "", context, *renderer);
    EXPECT_EQ(renderer->SharedMaterial(), LoadMaterial("A"));
}

// The same file is reached by four routes: a template, a copy of an object, a scene, and a save of
// that scene. The template and the material are both called Flag but live in different folders.
TEST_F(MaterialLoaderTest, TemplatesAndScenesGiveTheirRenderersTheNamedMaterials) {
    Write("materials/Flag.json", R"({"color": "#FF0000FF"})");
    Write("templates/Flag.json", R"({"name": "Flag", "components": [{"type": "MeshFilter"},
        {"type": "MeshRenderer", "fields": {"Materials": ["Flag"]}}]})");
    Write("scenes/Flags.json", R"({"objects": [{"name": "Pole", "components": [{"type": "MeshFilter"},
        {"type": "MeshRenderer", "fields": {"Materials": ["Flag", "Flag"]}}]}]})");

    GameObject* fromTemplate = Instantiate("Flag");
    ASSERT_NE(fromTemplate, nullptr);
    MeshRenderer* renderer = fromTemplate->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The renderer keeps the file's material alive, so this LoadMaterial call has to return the
    // cached pointer.
    EXPECT_EQ(renderer->SharedMaterial(), LoadMaterial("Flag")) << "shared, not copied";

    GameObject* copy = Instantiate(fromTemplate);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->SharedMaterial(), LoadMaterial("Flag"));

    // The scene source is what turns the name "Flags" into objects, so it is set before the load.
    // A frame is then run before the test looks for the pole.
    SceneManager::SetSceneSource(LoadJsonScene);
    SceneManager::LoadScene("Flags");
    Engine::RunFrame(1.0 / 60.0, 1.0);
    GameObject* pole = GameObject::Find("Pole");
    ASSERT_NE(pole, nullptr);
    const auto& materials = pole->GetComponent<MeshRenderer>()->SharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0], LoadMaterial("Flag"));
    EXPECT_EQ(materials[1], materials[0]);
    const nlohmann::json saved = SaveSceneJson(SceneManager::ActiveScene());
    // dump() without an indent writes no spaces, which is why the fragment has none after its
    // colon and comma.
    EXPECT_NE(saved.dump().find(R"("Materials":["Flag","Flag"])"), std::string::npos) << saved.dump();
}

}  // namespace
}  // namespace qv
