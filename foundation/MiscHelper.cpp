/*
 * Converts layer names, colours and hex text, strips a material from a hierarchy's renderers and
 * measures the screen. The calls are independent of each other and keep no state. Parsing reports
 * bad text through the empty optional, which rests on HexDigit returning a negative marker.
 */
#include "foundation/MiscHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Renderer.h"

namespace qv {

namespace {

// Gives 0 to 15, or -1 for any other character, so the sign must be tested before the result goes
// into a byte.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::uint32_t MiscHelper::GetLayerMask(std::string_view layerName) { return LayerMask::GetMask({layerName}); }

void MiscHelper::RemoveOverlayMaterial(GameObject& object, const std::shared_ptr<Material>& material) {
    for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(true)) {
        std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
        auto it = std::find(materials.begin(), materials.end(), material);
        // Materials are matched by pointer, so an equal-looking copy stays.
        if (it == materials.end()) continue;
        materials.erase(it);
        // The erase only touched a local list; the renderer changes here.
        renderer->SetSharedMaterials(std::move(materials));
    }
}

std::string MiscHelper::ColorToHex(Color32 color) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hex;
    for (uint8_t channel : {color.r, color.g, color.b}) {
        hex += DIGITS[channel >> 4];
        hex += DIGITS[channel & 0x0F];
    }
    return hex;
}

std::optional<Color> MiscHelper::HexToColor(std::string_view hex) {
    uint8_t bytes[3] = {0, 0, 0};
    // The length test comes first so that the loop never reads past the end of the view.
    bool valid = hex.size() >= 6;
    for (size_t i = 0; valid && i < 3; ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        valid = high >= 0 && low >= 0;
        // "FF8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128, then 0. A leading '#' fails on
        // the first pair.
        if (valid) bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    if (!valid) {
        Log::Error("MiscHelper: \"" + std::string(hex) + "\" is not a six-digit hex colour");
        return std::nullopt;
    }
    return Color(Color32(bytes[0], bytes[1], bytes[2], 255));
}

float MiscHelper::GetDiagonalScreenInches() {
    const float dpi = Screen::Dpi();
    // Written as a negation so that NaN is caught as well as zero and negative values.
    if (!(dpi > 0.0f)) return 0.0f;
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // 1200 x 1600 pixels at 200 dots per inch: 2000 / 200 = 10 inches.
    return std::sqrt(w * w + h * h) / dpi;
}

}  // namespace qv
