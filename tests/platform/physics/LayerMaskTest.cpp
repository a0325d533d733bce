/*
 * Checks the table that gives layers 0 to 31 their names, and the bit masks built from those
 * names. The table is static and shared by the whole process, so the fixture puts the built-in
 * names back around each test. Lookups run both ways, name to layer and layer to name, and refused
 * calls are observed through the log as well as through the unchanged table.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"

namespace qv {
namespace {

class LayerMaskTest : public ::testing::Test {
protected:
    void SetUp() override { LayerMask::ResetLayerNames(); }
    void TearDown() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerMaskTest, BuiltInNames) {
    struct Case {
        const char* Name;
        int Layer;
    };
    for (const Case c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2}, Case{"Water", 4},
                         Case{"UI", 5}, Case{"EditorOnly", -1}, Case{"", -1}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.Name), c.Layer) << c.Name;
        if (c.Layer >= 0) {
            EXPECT_EQ(LayerMask::LayerToName(c.Layer), c.Name);
        }
    }
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

// Masks are unsigned: layer 31 is the top bit, 2147483648, never a negative number.
TEST_F(LayerMaskTest, MasksOfNamedLayers) {
    LayerMask::SetLayerName(31, "OutOfBounds");
    LayerMask::SetLayerName(12, "EditorOnly");
    EXPECT_EQ(LayerMask::GetMask({"OutOfBounds"}), 2147483648u);
    // Names may come in any order, since each only sets its own bit: 1 + 4096 + 16 = 4113.
    EXPECT_EQ(LayerMask::GetMask({"Default", "EditorOnly", "Water"}), (1u << 0) | (1u << 12) | (1u << 4));
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"EditorOnly", "OutOfBounds"}), (1u << 12) | (1u << 31));
    EXPECT_EQ(LayerMask::GetMask({}), 0u);
}

// An unknown name is a logged error and adds nothing: it must not stand for layer 31.
TEST_F(LayerMaskTest, UnknownNameIsAnErrorAndAddsNoLayer) {
    LogCapture capture;
    EXPECT_EQ(LayerMask::GetMask({"Tree"}), 0u);
    EXPECT_EQ(LayerMask::GetMask({"Default", "Tree"}), 1u);
    EXPECT_EQ(capture.Count("\"Tree\" is not a layer name"), 2u);
    EXPECT_TRUE(capture.Contains("Tree", LogLevel::Error));
}

TEST_F(LayerMaskTest, NamesAreUniqueAndLayersInRange) {
    LayerMask::SetLayerName(8, "Tree");
    LogCapture capture;
    // Layer 8 already holds this name, so layer 9 stays unnamed and the lookup keeps answering 8.
    LayerMask::SetLayerName(9, "Tree");
    LayerMask::SetLayerName(32, "Far");
    LayerMask::SetLayerName(-1, "Below");
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(LayerMask::NameToLayer("Tree"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "");
    EXPECT_EQ(LayerMask::NameToLayer("Far"), -1);
    // Renaming a layer frees its old name, which from then on is unknown.
    LayerMask::SetLayerName(8, "Trees");
    EXPECT_EQ(LayerMask::NameToLayer("Tree"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Trees"), 8);
}

}  // namespace
}  // namespace qv
