/*
 * Builds response curves from JSON key lists and reads values off them. FromJson enforces the
 * rising, finite times that Evaluate's search relies on; keys given straight to the constructor
 * are taken as they come.
 */
#include "ballplay/KeyCurve.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace qv {

KeyCurve::KeyCurve(std::vector<Key> keys) : _keys(std::move(keys)) {}

float KeyCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // Written as a negation so that a NaN time also ends here, with the first value.
    if (!(time > _keys.front().Time)) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    for (size_t i = 1; i < _keys.size(); ++i) {
        const Key& b = _keys[i];
        if (time > b.Time) continue;
        const Key& a = _keys[i - 1];
        const float span = b.Time - a.Time;
        if (!(span > 0.0f)) return b.Value;
        // Keys (0, 0) and (1, 10) read at 0.25 give 0 + 10 * 0.25 = 2.5.
        return a.Value + (b.Value - a.Value) * ((time - a.Time) / span);
    }
    return _keys.back().Value;
}

bool KeyCurve::FromJson(const nlohmann::json& value, KeyCurve& out, std::string& error) {
    if (!value.is_array() || value.empty()) {
        error = "is not a list of [time, value] keys";
        return false;
    }
    std::vector<Key> keys;
    for (size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& key = value[i];
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
            error = "key " + std::to_string(i) + " is not [time, value]";
            return false;
        }
        const float time = key[0].get<float>();
        const float v = key[1].get<float>();
        if (!std::isfinite(time) || !std::isfinite(v)) {
            error = "key " + std::to_string(i) + " is not finite";
            return false;
        }
        // The comparison is made on floats, so 16777216 followed by 16777217 is refused: both
        // round to the same float.
        if (!keys.empty() && !(time > keys.back().Time)) {
            error = "key " + std::to_string(i) + " does not come after the key before it";
            return false;
        }
        keys.push_back({time, v});
    }
    out = KeyCurve(std::move(keys));
    return true;
}

}  // namespace qv
