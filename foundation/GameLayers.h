#pragma once

namespace qv {

// The game's collision layers by name, as scenes, queries and masks refer to them:
// "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5 (built in), then
// "Floor" 8, "OutOfBounds" 9, "OOB" 10, "Tree" 11, "ReflectOnly" 12, "EditorOnly" 13, "LookTest" 14.
struct GameLayers {
    static constexpr int FLOOR = 8;
    static constexpr int OUT_OF_BOUNDS = 9;
    static constexpr int OOB = 10;
    static constexpr int TREE = 11;
    static constexpr int REFLECT_ONLY = 12;
    static constexpr int EDITOR_ONLY = 13;
    static constexpr int LOOK_TEST = 14;

    // Names the layers in the physics layer table; once at start (and after a test resets the table).
    static void Install();
};

}  // namespace qv
