#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qv {

// A designer's response curve: keys of (time, value) in rising time order, read between the keys
// along straight lines and held flat before the first and after the last key.
class KeyCurve {
public:
    struct Key {
        float Time = 0.0f;
        float Value = 0.0f;
    };

    KeyCurve() = default;
    explicit KeyCurve(std::vector<Key> keys);
    static KeyCurve Linear(float fromValue, float toValue) { return KeyCurve({{0.0f, fromValue}, {1.0f, toValue}}); }

    // Without keys the curve reads 0.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    // Reads [[time, value], ...]. False, with the reason, when the value is not such a list, a key is
    // not two finite numbers or the times do not rise; `out` is then untouched.
    static bool FromJson(const nlohmann::json& value, KeyCurve& out, std::string& error);

private:
    std::vector<Key> _keys;
};

}  // namespace qv
