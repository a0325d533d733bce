#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The project's table of 32 named layers and masks built from it. Masks are unsigned: layer 31 is
// the top bit, not a sign.
struct LayerMask {
    static constexpr int LAYER_COUNT = 32;
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    // What queries use when given no mask: everything but "Ignore Raycast".
    static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << IGNORE_RAYCAST_LAYER);

    std::uint32_t Value = 0;

    // The built-in names are "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4)
    // and "UI" (5); the project names the others. A name may name one layer only.
    static void SetLayerName(int layer, std::string name);
    // "" for a layer without a name or outside 0..31.
    static std::string LayerToName(int layer);
    // -1 for a name that is no layer.
    static int NameToLayer(std::string_view name);
    // An unknown name is an error (logged) and adds no bit; it never stands for layer 31.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static std::uint32_t GetMask(const std::vector<std::string>& names);
    // Back to the built-in names only (tests).
    static void ResetLayerNames();
};

}  // namespace qv
