#pragma once

#include <functional>
#include <string>

#include "platform/input/ScriptCommandTable.h"

namespace qv {

// The script commands of the input layer:
//   touch-down X Y, touch-move X Y, touch-up X Y      one scripted finger
//   mouse-down B X Y, mouse-up B X Y, mouse-move X Y  B: 0 left, 1 right, 2 middle
//   wheel DY                                          vertical scroll, up positive
//   key-down NAME, key-up NAME                        key names as in the bindings ("left", "space")
//   axis NAME VALUE                                   holds a named axis at VALUE until changed (0 lets go)
//   button-down NAME, button-up NAME                  named buttons ("PadA")
// and the two the app carries out: screenshot FILE, quit.
class InputScriptCommands {
public:
    static void Register(ScriptCommandTable& table);
    static void RegisterApp(ScriptCommandTable& table, std::function<void(const std::string& file)> screenshot,
                            std::function<void()> quit);
    // Register and RegisterApp together.
    static ScriptCommandTable Table(std::function<void(const std::string& file)> screenshot,
                                    std::function<void()> quit);
};

}  // namespace qv
