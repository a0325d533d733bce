#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Color.h"

namespace qv {

class GameObject;
class Material;

// Collision-layer masks by name, colour to and from six-digit hex text, overlay removal and the
// screen's diagonal.
class MiscHelper {
public:
    // The unsigned mask of one named layer. A name that is no layer is an error (logged) and gives 0:
    // it never stands for layer 31. Callers look masks up once, when they start.
    static std::uint32_t GetLayerMask(std::string_view layerName);
    // Red, green and blue as two upper-case hex digits each ("FF8000"); alpha is dropped.
    static std::string ColorToHex(Color32 color);
    // "RRGGBB" (more characters are ignored) with alpha 1; text that is not six hex digits is logged
    // and gives none.
    static std::optional<Color> HexToColor(std::string_view hex);
    // Takes the first use of material out of the material list of every renderer on the object and
    // below it (inactive ones too).
    static void RemoveOverlayMaterial(GameObject& object, const std::shared_ptr<Material>& material);
    // Inches; 0 when the screen's dots per inch are unknown.
    static float GetDiagonalScreenInches();
};

}  // namespace qv
