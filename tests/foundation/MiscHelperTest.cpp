/*
 * Checks layer masks by name, overlay material removal, hex colours in both directions and the
 * screen diagonal. Some tests change process-wide state, namely layer names, engine objects and
 * screen settings, and put it back with plain statements at the end. Those still run after a
 * failed EXPECT, which does not leave the test body. A LogCapture has to exist before the calls
 * whose messages it is asked about.
 */
#include "foundation/MiscHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace qv {
namespace {

// Masks are unsigned: a layer-31 name gives 2147483648. An unknown name is an error and gives 0,
// never the mask of layer 31.
TEST(MiscHelperTest, LayerMaskByName) {
    LayerMask::ResetLayerNames();
    LayerMask::SetLayerName(31, "OutOfBounds");
    LayerMask::SetLayerName(9, "EditorOnly");
    EXPECT_EQ(MiscHelper::GetLayerMask("Default"), 1u);
    // The mask is 1 shifted left by the layer number: Water on layer 4 gives 16, EditorOnly on
    // layer 9 gives 512.
    EXPECT_EQ(MiscHelper::GetLayerMask("Water"), 16u);
    EXPECT_EQ(MiscHelper::GetLayerMask("EditorOnly"), 512u);
    EXPECT_EQ(MiscHelper::GetLayerMask("OutOfBounds"), 2147483648u);
    LogCapture capture;
    EXPECT_EQ(MiscHelper::GetLayerMask("LookTest"), 0u);
    EXPECT_TRUE(capture.Contains("LookTest", LogLevel::Error));
    LayerMask::ResetLayerNames();
}

// The first use of the overlay goes from every renderer below the object; other materials stay.
TEST(MiscHelperTest, RemoveOverlayMaterialFromEveryRenderer) {
    Engine::Reset();
    auto base = std::make_shared<Material>(nullptr, "base");
    auto overlay = std::make_shared<Material>(nullptr, "overlay");
    GameObject* root = GameObject::Create("Root");
    auto* rootRenderer = root->AddComponent<MeshRenderer>();
    // The overlay appears twice so that losing one can be told from losing both.
    rootRenderer->SetSharedMaterials({base, overlay, overlay});
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    // An inactive child must be handled too, so the walk may not skip disabled objects.
    child->SetActive(false);
    auto* childRenderer = child->AddComponent<MeshRenderer>();
    childRenderer->SetSharedMaterials({overlay, base});
    GameObject* other = GameObject::Create("Other");
    auto* otherRenderer = other->AddComponent<MeshRenderer>();
    otherRenderer->SetSharedMaterials({overlay});

    MiscHelper::RemoveOverlayMaterial(*root, overlay);
    EXPECT_EQ(rootRenderer->SharedMaterials(), (std::vector<std::shared_ptr<Material>>{base, overlay}));
    EXPECT_EQ(childRenderer->SharedMaterials(), (std::vector<std::shared_ptr<Material>>{base}));
    EXPECT_EQ(otherRenderer->SharedMaterials(), (std::vector<std::shared_ptr<Material>>{overlay}));
    Engine::Reset();
}

TEST(MiscHelperTest, ColourToHex) {
    struct Case {
        Color32 Colour;
        const char* Hex;
    };
    // Alpha varies but never reaches the text. The value 1 needs its leading zero, and 171 and 254
    // must come out in upper case as AB and FE.
    for (const Case& c : {Case{{255, 128, 0, 7}, "FF8000"}, Case{{0, 0, 0, 255}, "000000"},
                          Case{{1, 171, 254, 0}, "01ABFE"}}) {
        EXPECT_EQ(MiscHelper::ColorToHex(c.Colour), c.Hex);
    }
}

// FF8000 is (255, 128, 0) in bytes, so (1, 128/255, 0) with alpha 1 as floats.
TEST(MiscHelperTest, HexToColour) {
    const std::optional<Color> orange = MiscHelper::HexToColor("FF8000");
    ASSERT_TRUE(orange.has_value());
    EXPECT_FLOAT_EQ(orange->r, 1.0f);
    EXPECT_FLOAT_EQ(orange->g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange->b, 0.0f);
    EXPECT_FLOAT_EQ(orange->a, 1.0f);
    // Lower-case digits parse as well, and the trip through float channels must return to the same
    // bytes, 1, 171 and 254.
    const std::optional<Color> lower = MiscHelper::HexToColor("01abfe");
    ASSERT_TRUE(lower.has_value());
    EXPECT_EQ(MiscHelper::ColorToHex(Color32(*lower)), "01ABFE");
}

TEST(MiscHelperTest, BadHexIsLoggedAndGivesNone) {
    LogCapture capture;
    // The last two have the right length and fail on their content: a letter beyond F, and a
    // space.
    for (const char* bad : {"", "FF80", "GG8000", "FF 800"}) {
        EXPECT_FALSE(MiscHelper::HexToColor(bad).has_value()) << bad;
    }
    EXPECT_EQ(capture.Count("is not a six-digit hex colour"), 4u);
}

// A 1920 x 1080 screen at 96 dpi: sqrt(1920^2 + 1080^2) / 96 = 2202.9 / 96 = 22.95 inches.
TEST(MiscHelperTest, DiagonalScreenInches) {
    const int width = Screen::Width();
    const int height = Screen::Height();
    const float dpi = Screen::Dpi();
    Screen::SetSize(1920, 1080);
    Screen::SetDpi(96.0f);
    EXPECT_NEAR(MiscHelper::GetDiagonalScreenInches(), std::sqrt(1920.0f * 1920.0f + 1080.0f * 1080.0f) / 96.0f, 1e-4f);
    // Dividing by this zero would give infinity, so the result must be 0 instead.
    Screen::SetDpi(0.0f);
    EXPECT_EQ(MiscHelper::GetDiagonalScreenInches(), 0.0f) << "unknown dpi";
    Screen::SetSize(width, height);
    Screen::SetDpi(dpi);
}

}  // namespace
}  // namespace qv
