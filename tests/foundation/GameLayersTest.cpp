/*
 * Checks that GameLayers::Install registers the game's layer names under fixed numbers in the
 * LayerMask name table, which is global, so the test resets it before and after.
 */
#include "foundation/GameLayers.h"

#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"

namespace qv {
namespace {

TEST(GameLayers, EveryLayerTheGameNamesResolves) {
    LayerMask::ResetLayerNames();
    GameLayers::Install();
    struct Case {
        const char* Name;
        int Layer;
    };
    const Case cases[] = {{"Default", 0}, {"Water", 4},        {"Floor", 8},        {"OutOfBounds", 9}, {"OOB", 10},
                          {"Tree", 11},   {"ReflectOnly", 12}, {"EditorOnly", 13}, {"LookTest", 14}};
    for (const Case& c : cases) EXPECT_EQ(LayerMask::NameToLayer(c.Name), c.Layer) << c.Name;
    // Each layer is one bit: layers 0 and 11 give 1 + 2048 = 2049.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Tree"}), (1u << 0) | (1u << 11));
    // Installing twice changes nothing (tests and the app may both do it).
    GameLayers::Install();
    EXPECT_EQ(LayerMask::NameToLayer("OOB"), 10);
    LayerMask::ResetLayerNames();
}

}  // namespace
}  // namespace qv
