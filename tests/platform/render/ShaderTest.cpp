/*
 * Checks how shader source text becomes draw state, keywords and expanded source, and how
 * materials build on that. Most tests feed small sources to Shader::FromSource, while the file
 * tests point the shader directory at a folder and go through Find or Load. Bad input is expected
 * to yield an error shader plus a logged reason, never a null pointer, so tests pair each load
 * with a LogCapture. Global values, global keywords and the directory are static state, which is
 * why tests put them back.
 */
#include "platform/render/Shader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/Material.h"

namespace qv {
namespace {

// The smallest source that is accepted: both stages are present, so a header put in front of it is
// the only thing a case varies.
const char* STAGES = "#ifdef VERTEX\nvoid main() {}\n#endif\n#ifdef FRAGMENT\nvoid main() {}\n#endif\n";

class ShaderTest : public ::testing::Test {
protected:
    // Globals outlive a test, so a keyword left enabled here would change the variants seen by the
    // next one.
    void TearDown() override { Shader::ResetGlobals(); }
};

TEST_F(ShaderTest, PragmasSetTheDrawStateAndBlendedShadersDefaultToTransparent) {
    struct Case {
        const char* Name;
        std::string Header;
        int Queue;
        BlendMode Blend;
        bool ZWrite;
        CullMode Cull;
        bool Offset;
    };
    const Case cases[] = {
        {"plain", "", 2000, BlendMode::Off, true, CullMode::Back, false},
        {"alpha blended", "#pragma blend alpha\n", 3000, BlendMode::Alpha, false, CullMode::Back, false},
        {"additive, cull off", "#pragma blend additive\n#pragma cull off\n", 3000, BlendMode::Additive, false,
         CullMode::Off, false},
        {"explicit queue wins", "#pragma blend alpha\n#pragma queue 2900\n#pragma offset\n", 2900, BlendMode::Alpha,
         false, CullMode::Back, true},
        {"blended with depth writes", "#pragma blend alpha\n#pragma zwrite on\n", 3000, BlendMode::Alpha, true,
         CullMode::Back, false},
        {"opaque without depth writes", "#pragma zwrite off\n#pragma queue 2450\n", 2450, BlendMode::Off, false,
         CullMode::Back, false},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps one case's messages from being counted against the
        // next.
        LogCapture log;
        auto shader = Shader::FromSource(c.Name, c.Header + STAGES);
        ASSERT_FALSE(shader->IsErrorShader()) << c.Name;
        EXPECT_TRUE(log.Lines().empty()) << c.Name;
        EXPECT_EQ(shader->Queue(), c.Queue) << c.Name;
        EXPECT_EQ(shader->Blend(), c.Blend) << c.Name;
        EXPECT_EQ(shader->ZWrite(), c.ZWrite) << c.Name;
        EXPECT_EQ(shader->Cull(), c.Cull) << c.Name;
        EXPECT_EQ(shader->DepthOffset(), c.Offset) << c.Name;
        EXPECT_EQ(shader->Source().find("#pragma blend"), std::string::npos) << c.Name;
    }
}

TEST_F(ShaderTest, MalformedSourcesLogWhyAndGiveTheErrorShader) {
    struct Case {
        const char* Name;
        std::string Source;
        const char* Reason;
    };
    const Case cases[] = {
        {"no vertex stage", "#ifdef FRAGMENT\n#endif\n", "no '#ifdef VERTEX' stage"},
        {"no fragment stage", "#ifdef VERTEX\n#endif\n", "no '#ifdef FRAGMENT' stage"},
        {"bad queue", std::string("#pragma queue soon\n") + STAGES, ":1: a queue is one whole number"},
        {"queue out of range", std::string("#pragma queue 9000\n") + STAGES, "a queue is one whole number"},
        {"bad blend", std::string("\n#pragma blend maybe\n") + STAGES, ":2: blend is off, alpha or additive"},
        {"bad zwrite", std::string("#pragma zwrite yes\n") + STAGES, "zwrite is on or off"},
        {"bad cull", std::string("#pragma cull front\n") + STAGES, "cull is back or off"},
        {"unquoted include", std::string("#include Common.glsl\n") + STAGES, "one file in quotes"},
        {"missing include", std::string("#include \"Nowhere.glsl\"\n") + STAGES,
         "cannot read the included file 'Nowhere.glsl'"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto shader = Shader::FromSource(c.Name, c.Source);
        EXPECT_TRUE(shader->IsErrorShader()) << c.Name;
        EXPECT_TRUE(log.Contains(std::string("shader '") + c.Name + "' is malformed", LogLevel::Error)) << c.Name;
        EXPECT_TRUE(log.Contains(c.Reason, LogLevel::Error)) << c.Name;
    }
}

TEST_F(ShaderTest, MissingFilesLogTheirPath) {
    // No test here writes this name, so the load has to fail, and the full path must appear in the
    // log.
    const std::string path = std::string(QV_BINARY_DIR) + "/render-tests/NoSuchShader.glsl";
    LogCapture log;
    auto shader = Shader::Load(path);
    EXPECT_TRUE(shader->IsErrorShader());
    EXPECT_TRUE(log.Contains(path, LogLevel::Error));
}

TEST_F(ShaderTest, IncludesExpandFromTheShadersFolder) {
    const auto dir = std::filesystem::path(QV_BINARY_DIR) / "render-tests" / "shaders";
    std::filesystem::create_directories(dir);
    // Each temporary stream is closed at the end of its statement, so both files are complete on
    // disk before Find reads them.
    std::ofstream(dir / "Part.glsl") << "#pragma keywords FROM_PART\nfloat fromPart() { return 1.0; }\n";
    std::ofstream(dir / "Whole.glsl") << "#include \"Part.glsl\"\n" << STAGES;
    LogCapture log;
    Shader::SetDirectory(dir.string());
    auto shader = Shader::Find("Whole");
    // Put back before the assertion, which would leave the test early and keep the temporary
    // directory for later tests.
    Shader::SetDirectory("assets/shaders");
    ASSERT_FALSE(shader->IsErrorShader());
    EXPECT_EQ(shader->Name(), "Whole");
    EXPECT_NE(shader->Source().find("float fromPart()"), std::string::npos);
    EXPECT_EQ(shader->Keywords(), std::vector<std::string>{"FROM_PART"});
}

TEST_F(ShaderTest, EveryShippedShaderReadsCleanly) {
    const std::string dir = std::string(QV_SOURCE_DIR) + "/assets/shaders";
    Shader::SetDirectory(dir);
    for (const char* name : {"Lit", "Unlit", "Transparent", "Water", "Particle", "Line", "Decal"}) {
        LogCapture log;
        auto shader = Shader::Find(name);
        EXPECT_FALSE(shader->IsErrorShader()) << name;
        EXPECT_TRUE(log.Lines().empty()) << name;
        // Find returns the same pointer for a repeated name instead of reading the file again.
        EXPECT_EQ(Shader::Find(name), shader) << name << " is loaded once";
    }
    // Keywords come back in the order the shader declares them.
    EXPECT_EQ(Shader::Find("Water")->Keywords(), (std::vector<std::string>{"WATER_WAVES", "SCROLL_WATER"}));
    EXPECT_GE(Shader::Find("Transparent")->Queue(), Shader::QUEUE_TRANSPARENT);
    EXPECT_LT(Shader::Find("Decal")->Queue(), Shader::QUEUE_TRANSPARENT) << "decals go over opaque ground";
    Shader::SetDirectory("assets/shaders");
}

// The active set is the shader's declared keywords that the material or the global set enables.
// UNKNOWN and OTHER are dropped because the shader does not declare them, a keyword enabled in
// both places appears once, and the result is in alphabetical order: SCROLL_WATER comes before
// WATER_WAVES although it is declared second.
TEST_F(ShaderTest, VariantsTakeTheShadersOwnKeywordsFromTheMaterialOrTheGlobalSet) {
    auto water = Shader::FromSource("water", std::string("#pragma keywords WATER_WAVES SCROLL_WATER\n") + STAGES);
    struct Case {
        std::set<std::string> Material;
        std::vector<std::string> Global;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"WATER_WAVES"}, {}, {"WATER_WAVES"}},
        {{}, {"SCROLL_WATER"}, {"SCROLL_WATER"}},
        {{"WATER_WAVES"}, {"SCROLL_WATER"}, {"SCROLL_WATER", "WATER_WAVES"}},
        {{"UNKNOWN"}, {"OTHER"}, {}},
        {{"WATER_WAVES"}, {"WATER_WAVES"}, {"WATER_WAVES"}},
    };
    for (const Case& c : cases) {
        // Global keywords add up, so without this reset each case would also see those of the
        // cases before it.
        Shader::ResetGlobals();
        for (const auto& k : c.Global) Shader::EnableKeyword(k);
        EXPECT_EQ(water->ActiveKeywords(c.Material), c.Expected);
    }
    // The last case already left this keyword on, so it is enabled twice here; a single
    // DisableKeyword still turns it off, as enabling is not counted.
    Shader::EnableKeyword("WATER_WAVES");
    EXPECT_TRUE(Shader::IsKeywordEnabled("WATER_WAVES"));
    Shader::DisableKeyword("WATER_WAVES");
    EXPECT_FALSE(Shader::IsKeywordEnabled("WATER_WAVES"));
}

TEST_F(ShaderTest, GlobalValuesAreKeptByName) {
    Shader::SetGlobalFloat("_GAME_TIME", 12.5f);
    Shader::SetGlobalColor("_TintColor", Color::Red());
    Shader::SetGlobalVector("_Wind", Vector4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GAME_TIME"), 12.5f);
    EXPECT_EQ(Shader::GetGlobalColor("_TintColor"), Color::Red());
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("_Wind").z, 3.0f);
    // A name that was never set reads as zero rather than failing.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Unset"), 0.0f);
    Shader::ResetGlobals();
    EXPECT_TRUE(Shader::GlobalFloats().empty());
}

// The queue follows the shader, 2000 for opaque and 3000 for glass, until SetRenderQueue overrides
// it. Passing -1 drops the override, so the value returns to 3000, and a null shader is replaced
// by the error shader, so GetShader can still be dereferenced.
TEST(Material, TakesItsQueueFromTheShaderUntilOneIsSet) {
    auto opaque = Shader::FromSource("opaque", STAGES);
    auto glass = Shader::FromSource("glass", std::string("#pragma blend alpha\n") + STAGES);
    Material material(opaque);
    EXPECT_EQ(material.RenderQueue(), 2000);
    material.SetShader(glass);
    EXPECT_EQ(material.RenderQueue(), 3000);
    material.SetRenderQueue(3100);
    EXPECT_EQ(material.RenderQueue(), 3100);
    material.SetRenderQueue(-1);
    EXPECT_EQ(material.RenderQueue(), 3000);
    material.SetShader(nullptr);
    EXPECT_TRUE(material.GetShader()->IsErrorShader());
}

// Copying a material duplicates its values, keywords and texture slots, so each change to the copy
// is checked against the original.
TEST(Material, CopiesAreIndependent) {
    Material shared(Shader::FromSource("s", STAGES), "shared");
    EXPECT_EQ(shared.GetColor(), Color::White()) << "the main colour starts white";
    shared.SetFloat("_WaveHeight", 0.2f);
    shared.EnableKeyword("WATER_WAVES");
    shared.SetMainTexture(Texture::White());

    Material own = shared;
    own.SetColor(Color::Blue());
    own.SetFloat("_WaveHeight", 0.7f);
    own.DisableKeyword("WATER_WAVES");
    // Setting a null texture removes the property, which is why HasProperty turns false for the
    // copy.
    own.SetTexture("_MainTex", nullptr);

    EXPECT_EQ(shared.GetColor(), Color::White());
    EXPECT_FLOAT_EQ(shared.GetFloat("_WaveHeight"), 0.2f);
    EXPECT_TRUE(shared.IsKeywordEnabled("WATER_WAVES"));
    EXPECT_EQ(shared.MainTexture(), Texture::White());
    EXPECT_EQ(own.GetColor(), Color::Blue());
    EXPECT_FLOAT_EQ(own.GetFloat("_WaveHeight"), 0.7f);
    EXPECT_FALSE(own.HasProperty("_MainTex"));
    EXPECT_TRUE(own.HasProperty("_WaveHeight"));
}

}  // namespace
}  // namespace qv
