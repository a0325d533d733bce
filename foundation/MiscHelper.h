#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Color.h"

namespace qv {

// Colour to and from six-digit hex text and the screen's diagonal.
class MiscHelper {
public:
    // Red, green and blue as two upper-case hex digits each ("FF8000"); alpha is dropped.
    static std::string ColorToHex(Color32 color);
    // "RRGGBB" (more characters are ignored) with alpha 1; text that is not six hex digits is logged
    // and gives none.
    static std::optional<Color> HexToColor(std::string_view hex);
    // Inches; 0 when the screen's dots per inch are unknown.
    static float GetDiagonalScreenInches();
};

}  // namespace qv
