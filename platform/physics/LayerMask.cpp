/*
 * Keeps one table of layer names for the whole program and turns names into bit masks.
 * NameToLayer's linear search serves both the mask building and the duplicate check in
 * SetLayerName.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Log.h"

namespace qv {

namespace {

// Layer 3 and layers 6 to 31 stay empty, which means unnamed.
std::array<std::string, LayerMask::LAYER_COUNT> BuiltInNames() {
    std::array<std::string, LayerMask::LAYER_COUNT> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::LAYER_COUNT>& Names() {
    // Built on first use, so calls made during static initialization also find it filled.
    static std::array<std::string, LayerMask::LAYER_COUNT> names = BuiltInNames();
    return names;
}

std::uint32_t MaskOf(std::string_view name) {
    const int layer = LayerMask::NameToLayer(name);
    // Must precede the shift, which is undefined for -1. "Water" is layer 4 and gives 1 << 4 = 16.
    if (layer < 0) {
        Log::Error("LayerMask: \"" + std::string(name) + "\" is not a layer name; it adds no layer to the mask");
        return 0;
    }
    return 1u << static_cast<unsigned>(layer);
}

}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LAYER_COUNT) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " refused; layers are 0..31");
        return;
    }
    // An empty name clears the layer's name; several layers may be unnamed, so it skips the
    // duplicate check.
    if (!name.empty()) {
        const int existing = NameToLayer(name);
        if (existing >= 0 && existing != layer) {
            Log::Error("LayerMask: \"" + name + "\" already names layer " + std::to_string(existing));
            return;
        }
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // "Default" and "UI" give 1 | 32 = 33; an empty list gives 0.
    for (std::string_view name : names) mask |= MaskOf(name);
    return mask;
}

std::uint32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    std::uint32_t mask = 0;
    for (const std::string& name : names) mask |= MaskOf(name);
    return mask;
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace qv
