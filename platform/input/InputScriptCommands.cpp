/*
 * Fills a command table with the script commands that drive the input system, plus two that call
 * back into the app. Each command pairs a Check, which describes what is wrong with its arguments
 * or returns an empty string, with a Run that acts on them. The input commands go through Feed,
 * whose Run builds an InputEvent and passes it to HandleEvent, the same entry point other event
 * sources can use. Run converts arguments without testing them again, so it relies on Check having
 * accepted them first.
 */
#include "platform/input/InputScriptCommands.h"

#include <cmath>
#include <cstdlib>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyNames.h"

namespace qv {

namespace {

// The scripted finger's device number; real fingers never reach the system from a script.
constexpr std::int64_t SCRIPT_FINGER = 1;

// Accepts the text only if strtof consumed all of it and the result is finite: "3px", "nan" and
// "1e999" are refused. On failure out keeps its old value.
bool ToFloat(const std::string& text, float& out) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// For arguments that a Check has already passed; text that is no number would silently become 0.
float F(const std::string& text) {
    float value = 0.0f;
    ToFloat(text, value);
    return value;
}

// The checks return an empty string for "fine", so they can be chained: the count is tested first,
// and the later tests and Run may then index the arguments.
std::string CheckCount(const ScriptArgs& args, size_t count) {
    if (args.size() != count) {
        return "takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + ", got " +
               std::to_string(args.size());
    }
    return "";
}

// Tests the arguments from index "from" on, so a leading name or button number can be left out.
std::string CheckNumbers(const ScriptArgs& args, size_t from) {
    for (size_t i = from; i < args.size(); ++i) {
        float value = 0.0f;
        if (!ToFloat(args[i], value)) return "\"" + args[i] + "\" is not a number";
    }
    return "";
}

std::string CheckPoint(const ScriptArgs& args) {
    std::string why = CheckCount(args, 2);
    return why.empty() ? CheckNumbers(args, 0) : why;
}

// The button must be exactly one of these three words, so "01" is refused and the later atoi can
// yield only 0, 1 or 2.
std::string CheckMouse(const ScriptArgs& args) {
    std::string why = CheckCount(args, 3);
    if (!why.empty()) return why;
    if (args[0] != "0" && args[0] != "1" && args[0] != "2") return "\"" + args[0] + "\" is no mouse button (0, 1 or 2)";
    return CheckNumbers(args, 1);
}

// Key names may have a space in them ("left shift"), so every word after the command is the name.
std::string JoinedName(const ScriptArgs& args) {
    // The words were already split at whitespace, so several blanks inside a name come out as one.
    std::string name;
    for (const std::string& a : args) name += (name.empty() ? "" : " ") + a;
    return name;
}

std::string CheckKey(const ScriptArgs& args) {
    if (args.empty()) return "no key name";
    if (!KeyNames::IsKey(JoinedName(args))) return "unknown key \"" + JoinedName(args) + "\"";
    return "";
}

// Only the count is checked, not whether the bindings know the name: virtual buttons work without
// a binding.
std::string CheckName(const ScriptArgs& args) { return CheckCount(args, 1); }

std::string CheckAxis(const ScriptArgs& args) {
    std::string why = CheckCount(args, 2);
    return why.empty() ? CheckNumbers(args, 1) : why;
}

// The event is made anew from the arguments on each run, and the command finishes in the same
// call, so it takes no extra frames.
ScriptCommand Feed(std::string name, std::string usage, std::function<std::string(const ScriptArgs&)> check,
                   std::function<InputEvent(const ScriptArgs&)> make) {
    ScriptCommand command;
    command.Name = std::move(name);
    command.Usage = std::move(usage);
    command.Check = std::move(check);
    command.Run = [make = std::move(make)](ScriptContext& context, const ScriptArgs& args) {
        context.Input.HandleEvent(make(args));
        return ScriptStatus::Finished;
    };
    return command;
}

}  // namespace

void InputScriptCommands::Register(ScriptCommandTable& table) {
    using T = InputEventType;
    // All three commands share one device number, so a second touch-down before touch-up moves the
    // finger instead of adding another one.
    auto touch = [](T type) {
        return [type](const ScriptArgs& a) { return InputEvent::Touch(type, SCRIPT_FINGER, F(a[0]), F(a[1])); };
    };
    table.Register(Feed("touch-down", "touch-down X Y", CheckPoint, touch(T::TouchDown)));
    table.Register(Feed("touch-move", "touch-move X Y", CheckPoint, touch(T::TouchMove)));
    table.Register(Feed("touch-up", "touch-up X Y", CheckPoint, touch(T::TouchUp)));

    auto mouse = [](T type) {
        return [type](const ScriptArgs& a) { return InputEvent::Mouse(type, std::atoi(a[0].c_str()), F(a[1]), F(a[2])); };
    };
    table.Register(Feed("mouse-down", "mouse-down B X Y", CheckMouse, mouse(T::MouseButtonDown)));
    table.Register(Feed("mouse-up", "mouse-up B X Y", CheckMouse, mouse(T::MouseButtonUp)));
    // The button number 0 is a filler here; HandleEvent does not read it for a move.
    table.Register(Feed("mouse-move", "mouse-move X Y", CheckPoint,
                        [](const ScriptArgs& a) { return InputEvent::Mouse(T::MouseMove, 0, F(a[0]), F(a[1])); }));
    table.Register(Feed(
        "wheel", "wheel DY",
        [](const ScriptArgs& a) {
            std::string why = CheckCount(a, 1);
            return why.empty() ? CheckNumbers(a, 0) : why;
        },
        [](const ScriptArgs& a) { return InputEvent::Wheel(0.0f, F(a[0])); }));

    table.Register(Feed("key-down", "key-down NAME", CheckKey,
                        [](const ScriptArgs& a) { return InputEvent::Key(T::KeyDown, JoinedName(a)); }));
    table.Register(Feed("key-up", "key-up NAME", CheckKey,
                        [](const ScriptArgs& a) { return InputEvent::Key(T::KeyUp, JoinedName(a)); }));

    // The value passes through as written, without a clamp, and stays in force until the command
    // sends 0 for the same name.
    table.Register(Feed("axis", "axis NAME VALUE", CheckAxis,
                        [](const ScriptArgs& a) { return InputEvent::Virtual(T::VirtualAxis, a[0], F(a[1])); }));
    table.Register(Feed("button-down", "button-down NAME", CheckName,
                        [](const ScriptArgs& a) { return InputEvent::Virtual(T::VirtualButtonDown, a[0]); }));
    table.Register(Feed("button-up", "button-up NAME", CheckName,
                        [](const ScriptArgs& a) { return InputEvent::Virtual(T::VirtualButtonUp, a[0]); }));
}

// The callbacks are stored inside the commands and live as long as the table does, so whatever
// they refer to must last as long too. Either may be empty; the command then does nothing and
// still finishes.
void InputScriptCommands::RegisterApp(ScriptCommandTable& table, std::function<void(const std::string&)> screenshot,
                                      std::function<void()> quit) {
    ScriptCommand shot;
    shot.Name = "screenshot";
    shot.Usage = "screenshot FILE";
    shot.Check = [](const ScriptArgs& a) { return CheckCount(a, 1); };
    shot.Run = [screenshot = std::move(screenshot)](ScriptContext&, const ScriptArgs& a) {
        if (screenshot) screenshot(a[0]);
        return ScriptStatus::Finished;
    };
    table.Register(std::move(shot));

    ScriptCommand stop;
    stop.Name = "quit";
    stop.Usage = "quit";
    stop.Check = [](const ScriptArgs& a) { return CheckCount(a, 0); };
    stop.Run = [quit = std::move(quit)](ScriptContext&, const ScriptArgs&) {
        if (quit) quit();
        return ScriptStatus::Finished;
    };
    table.Register(std::move(stop));
}

ScriptCommandTable InputScriptCommands::Table(std::function<void(const std::string&)> screenshot,
                                              std::function<void()> quit) {
    ScriptCommandTable table;
    Register(table);
    RegisterApp(table, std::move(screenshot), std::move(quit));
    return table;
}

}  // namespace qv
