/*
 * Checks how InputSystem turns raw events into the state a game reads: smoothed and raw axes,
 * named buttons, keys, mouse, touches, controllers and screen data. A test usually feeds events
 * between BeginFrame and Update and then reads the getters; BeginFrame drops what belongs to one
 * frame, such as edges and movement, while held state carries over. Some tests build their own
 * bindings from JSON, and the others use the default set. The key-axis, button and default-binding
 * tables start each case on a new InputSystem, so no held key or smoothed value leaks into the
 * next.
 */
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "platform/core/Log.h"

namespace qv {
namespace {

using test::BindingsFrom;
using test::PressKey;
using test::ReleaseKey;

// With this step a sensitivity of 3 moves a key-driven axis by 3 * 0.1 = 0.3 a frame, which is
// where the expected values below come from.
constexpr float DT = 0.1f;

// Drives one frame in which exactly `held` keys are down (pressing and releasing the difference).
void FrameWithKeys(InputSystem& input, std::set<std::string>& current, const std::set<std::string>& held) {
    input.BeginFrame(DT);
    // current is the caller's record of what is down, so it must belong to this one InputSystem
    // and start out empty. A key in both sets sends no event and simply stays held. Releases go
    // first, so a change from right to left does not pass through a moment with both keys down.
    for (const std::string& k : current) {
        if (!held.contains(k)) ReleaseKey(input, k);
    }
    for (const std::string& k : held) {
        if (!current.contains(k)) PressKey(input, k);
    }
    current = held;
    input.Update();
}

struct AxisStep {
    std::set<std::string> Held;
    float Smoothed;
    float Raw;
};

struct AxisCase {
    const char* Name;
    const char* Binding;
    std::vector<AxisStep> Steps;
};

// A key-driven axis has a raw value that jumps to -1, 0 or 1 and a smoothed one that follows it.
// Each frame the smoothed value moves toward the raw target by sensitivity * DT while one side is
// pressed, or back to 0 by gravity * DT when the target is 0, and stops at the target.
TEST(InputSystemAxes, GravitySensitivityAndSnapOfKeyDrivenAxes) {
    // In the first case 0.9 + 0.3 would be 1.2 and is held at 1, then gravity 2 takes off 0.2 a
    // frame. Without snap, pressing left at 0.6 steps to 0.3, 0 and -0.3; with snap the value is
    // zeroed first and reaches -0.3 in that same frame. Both keys together make the target 0, so
    // 0.3 falls by 0.1 a frame. A sensitivity of 1000 gives a step of 100, which reaches either
    // end at once. Two keys of one side still add a single step.
    const AxisCase cases[] = {
        {"rises by sensitivity and stops at 1, falls by gravity",
         R"({"name": "H", "positive": ["right"], "negative": ["left"], "gravity": 2, "sensitivity": 3})",
         {{{"right"}, 0.3f, 1.0f},
          {{"right"}, 0.6f, 1.0f},
          {{"right"}, 0.9f, 1.0f},
          {{"right"}, 1.0f, 1.0f},
          {{}, 0.8f, 0.0f},
          {{}, 0.6f, 0.0f},
          {{}, 0.4f, 0.0f},
          {{}, 0.2f, 0.0f},
          {{}, 0.0f, 0.0f},
          {{}, 0.0f, 0.0f}}},
        {"without snap the opposite key glides through 0",
         R"({"name": "H", "positive": ["right"], "negative": ["left"], "gravity": 3, "sensitivity": 3})",
         {{{"right"}, 0.3f, 1.0f},
          {{"right"}, 0.6f, 1.0f},
          {{"left"}, 0.3f, -1.0f},
          {{"left"}, 0.0f, -1.0f},
          {{"left"}, -0.3f, -1.0f}}},
        {"with snap the opposite key jumps to 0 first",
         R"({"name": "H", "positive": ["right"], "negative": ["left"], "gravity": 3, "sensitivity": 3, "snap": true})",
         {{{"right"}, 0.3f, 1.0f},
          {{"right"}, 0.6f, 1.0f},
          {{"left"}, -0.3f, -1.0f},
          {{"left"}, -0.6f, -1.0f},
          {{"right"}, 0.3f, 1.0f}}},
        {"both keys cancel and fall back by gravity",
         R"({"name": "H", "positive": ["right"], "negative": ["left"], "gravity": 1, "sensitivity": 3})",
         {{{"right"}, 0.3f, 1.0f},
          {{"right", "left"}, 0.2f, 0.0f},
          {{"right", "left"}, 0.1f, 0.0f}}},
        {"invert flips smoothed and raw",
         R"({"name": "H", "positive": ["right"], "gravity": 3, "sensitivity": 3, "invert": true})",
         {{{"right"}, -0.3f, -1.0f}, {{}, 0.0f, 0.0f}}},
        {"a huge sensitivity is instant",
         R"({"name": "H", "positive": ["right"], "negative": ["left"], "gravity": 1000, "sensitivity": 1000})",
         {{{"right"}, 1.0f, 1.0f}, {{"left"}, -1.0f, -1.0f}, {{}, 0.0f, 0.0f}}},
        {"any of several keys drives it",
         R"({"name": "H", "positive": ["right", "d"], "gravity": 3, "sensitivity": 3})",
         {{{"d"}, 0.3f, 1.0f}, {{"right"}, 0.6f, 1.0f}, {{"right", "d"}, 0.9f, 1.0f}}},
    };
    for (const AxisCase& c : cases) {
        InputSystem input(BindingsFrom(std::string(R"({"inputs": [)") + c.Binding + "]}"));
        std::set<std::string> current;
        int frame = 0;
        for (const AxisStep& step : c.Steps) {
            FrameWithKeys(input, current, step.Held);
            EXPECT_NEAR(input.GetAxis("H"), step.Smoothed, 1e-5f) << c.Name << ", frame " << frame;
            EXPECT_FLOAT_EQ(input.GetAxisRaw("H"), step.Raw) << c.Name << ", frame " << frame;
            ++frame;
        }
    }
}

// Inside the dead zone a stick reads 0, and the rest of its travel is stretched back to 0 to 1, so
// there is no jump at the edge: with dead 0.2, a stick at 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5.
// The sign is kept, and 1.5 is limited to 1.
TEST(InputSystemAxes, PadAxisDeadZoneIsRescaledAndScaled) {
    InputSystem input(BindingsFrom(R"({"inputs": [
        {"name": "S", "axis": "pad leftx", "dead": 0.2},
        {"name": "T", "axis": "pad leftx", "dead": 0.2, "sensitivity": 2, "invert": true}]})"));
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerAdded, 7, "Pad"));
    struct Case {
        float Stick;
        float Expected;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.2f, 0.0f}, {-0.2f, 0.0f}, {0.6f, 0.5f},
                          {-0.6f, -0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.5f, 1.0f}};
    for (const Case& c : cases) {
        input.BeginFrame(DT);
        input.HandleEvent(InputEvent::Controller(InputEventType::ControllerAxis, 7, "leftx", c.Stick));
        input.Update();
        EXPECT_NEAR(input.GetAxis("S"), c.Expected, 1e-5f) << c.Stick;
        EXPECT_NEAR(input.GetAxisRaw("S"), c.Expected, 1e-5f) << c.Stick;
        // T reads the same stick, but its sensitivity is a plain factor here, not a speed, and it
        // applies after the limit: full deflection gives -2, beyond the -1 to 1 range. The minus
        // comes from invert.
        EXPECT_NEAR(input.GetAxis("T"), -2.0f * c.Expected, 1e-5f) << c.Stick;
    }
}

TEST(InputSystemAxes, EntriesOfOneNameCombineByLargestMagnitude) {
    InputSystem input(BindingsFrom(R"({"inputs": [
        {"name": "H", "positive": ["right"], "negative": ["left"], "gravity": 1000, "sensitivity": 1000},
        {"name": "H", "axis": "pad leftx", "dead": 0.1}]})"));
    input.BeginFrame(DT);
    // No ControllerAdded came first: an axis event is enough for its stick to count. With dead 0.1
    // the size is (0.55 - 0.1) / 0.9 = 0.5, and the sign is kept.
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerAxis, 1, "leftx", -0.55f));
    input.Update();
    EXPECT_NEAR(input.GetAxis("H"), -0.5f, 1e-5f);
    input.BeginFrame(DT);
    // The stick sends nothing new and so still stands at -0.5; the key's 1 wins because its
    // magnitude is larger, and the two are not added to 0.5.
    PressKey(input, "right");
    input.Update();
    EXPECT_FLOAT_EQ(input.GetAxis("H"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("H"), 1.0f);
}

TEST(InputSystemAxes, TwoControllersTheStrongerStickWins) {
    InputSystem input(BindingsFrom(R"({"inputs": [{"name": "S", "axis": "pad lefty", "dead": 0}]})"));
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerAxis, 1, "lefty", 0.3f));
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerAxis, 2, "lefty", -0.8f));
    input.Update();
    // The comparison uses magnitude and keeps the sign; taking the plain maximum would give 0.3.
    EXPECT_FLOAT_EQ(input.GetAxis("S"), -0.8f);
}

TEST(InputSystemAxes, MouseMovementAndWheelAxesLastOneFrame) {
    InputSystem input(BindingsFrom(R"({"inputs": [
        {"name": "MX", "axis": "mouse x", "dead": 0, "sensitivity": 0.1},
        {"name": "W", "axis": "mouse wheel", "dead": 0}]})"));
    input.BeginFrame(DT);
    // This first move only sets a known pointer position. The next one goes from 10 to 40, so the
    // axis reads 30 * 0.1 = 3, which shows that mouse axes are not limited to 1.
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseMove, 0, 10, 10));
    input.Update();
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseMove, 0, 40, 10));
    input.HandleEvent(InputEvent::Wheel(0, 2));
    input.Update();
    EXPECT_NEAR(input.GetAxis("MX"), 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(input.GetAxis("W"), 2.0f);
    input.BeginFrame(DT);
    input.Update();
    EXPECT_FLOAT_EQ(input.GetAxis("MX"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("W"), 0.0f);
}

TEST(InputSystemAxes, VirtualAxisHoldsUntilChanged) {
    InputSystem input;
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Virtual(InputEventType::VirtualAxis, "Horiz", -0.75f));
    input.Update();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(input.GetAxis("Horiz"), -0.75f);
        EXPECT_FLOAT_EQ(input.GetAxisRaw("Horiz"), -0.75f);
        input.BeginFrame(DT);
        input.Update();
    }
    // This event arrives after Update and is read at once, so a virtual axis does not wait for the
    // next frame to change.
    input.HandleEvent(InputEvent::Virtual(InputEventType::VirtualAxis, "Horiz", 0.0f));
    EXPECT_FLOAT_EQ(input.GetAxis("Horiz"), 0.0f);
}

TEST(InputSystemAxes, UnknownNameReadsZeroAndIsLoggedOnce) {
    InputSystem input;
    LogCapture log;
    EXPECT_FLOAT_EQ(input.GetAxis("Nope"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Nope"), 0.0f);
    EXPECT_FALSE(input.GetButton("Nope"));
    EXPECT_FALSE(input.GetButtonDown("Nope"));
    // Four reads of the missing name, through both axis and button getters, share one log entry,
    // so code that polls each frame does not flood the log.
    EXPECT_EQ(log.Count("\"Nope\""), 1u);
}

// --- Buttons ----------------------------------------------------------------------------------

struct ButtonFrame {
    std::vector<InputEvent> Events;
    bool Held, Down, Up;
};

InputEvent KeyDown(const char* k) { return InputEvent::Key(InputEventType::KeyDown, k); }
InputEvent KeyUp(const char* k) { return InputEvent::Key(InputEventType::KeyUp, k); }

TEST(InputSystemButtons, EdgesThisFrame) {
    struct Case {
        const char* Name;
        std::vector<ButtonFrame> Frames;
    };
    // Several controls drive PadA, and the button counts as held while at least one is down. Space
    // then return gives one press, and letting go of space changes nothing until return is up too.
    // A tap inside a frame reports both edges, so it is not lost. A key held both at the start and
    // at the end of a frame reports neither, even if it was released in between. Removing a
    // controller releases what it held.
    const std::vector<Case> cases = {
        {"press, hold, release, idle",
         {{{KeyDown("space")}, true, true, false},
          {{}, true, false, false},
          {{KeyUp("space")}, false, false, true},
          {{}, false, false, false}}},
        {"a tap inside one frame goes down and up in it",
         {{{KeyDown("space"), KeyUp("space")}, false, true, true}, {{}, false, false, false}}},
        {"a second bound key while the first is held is no new press; the last release is the release",
         {{{KeyDown("space")}, true, true, false},
          {{KeyDown("return")}, true, false, false},
          {{KeyUp("space")}, true, false, false},
          {{KeyUp("return")}, false, false, true}}},
        {"key repeat (down while held) is no new press",
         {{{KeyDown("space")}, true, true, false}, {{KeyDown("space")}, true, false, false}}},
        {"a release without a press is nothing",
         {{{KeyUp("space")}, false, false, false}}},
        {"release and press again inside one frame",
         {{{KeyDown("space")}, true, true, false}, {{KeyUp("space"), KeyDown("space")}, true, false, false}}},
        {"a pad button",
         {{{InputEvent::Controller(InputEventType::ControllerButtonDown, 3, "a")}, true, true, false},
          {{InputEvent::Controller(InputEventType::ControllerButtonUp, 3, "a")}, false, false, true}}},
        {"unplugging a pad releases its buttons",
         {{{InputEvent::Controller(InputEventType::ControllerButtonDown, 3, "a")}, true, true, false},
          {{InputEvent::Controller(InputEventType::ControllerRemoved, 3, "")}, false, false, true}}},
        {"a scripted button",
         {{{InputEvent::Virtual(InputEventType::VirtualButtonDown, "PadA")}, true, true, false},
          {{}, true, false, false},
          {{InputEvent::Virtual(InputEventType::VirtualButtonUp, "PadA")}, false, false, true}}},
    };
    for (const Case& c : cases) {
        InputSystem input;
        int frame = 0;
        for (const ButtonFrame& f : c.Frames) {
            input.BeginFrame(DT);
            for (const InputEvent& e : f.Events) input.HandleEvent(e);
            input.Update();
            EXPECT_EQ(input.GetButton("PadA"), f.Held) << c.Name << ", frame " << frame;
            EXPECT_EQ(input.GetButtonDown("PadA"), f.Down) << c.Name << ", frame " << frame;
            EXPECT_EQ(input.GetButtonUp("PadA"), f.Up) << c.Name << ", frame " << frame;
            ++frame;
        }
    }
}

// An entry's negative side moves the axis only. Button getters look at the positive side, so left
// must not count as a press of H.
TEST(InputSystemButtons, NegativeControlsAreNoButton) {
    InputSystem input(BindingsFrom(R"({"inputs": [{"name": "H", "positive": ["right"], "negative": ["left"]}]})"));
    input.BeginFrame(DT);
    PressKey(input, "left");
    input.Update();
    EXPECT_FALSE(input.GetButton("H"));
    EXPECT_FALSE(input.GetButtonDown("H"));
}

TEST(InputSystemButtons, KeysByNameWithAliases) {
    InputSystem input;
    input.BeginFrame(DT);
    // Key names ignore case and accept aliases: "Enter", "enter" and "return" mean one key,
    // whichever name was used in the event or the query.
    PressKey(input, "Enter");
    input.Update();
    EXPECT_TRUE(input.GetKey("return"));
    EXPECT_TRUE(input.GetKeyDown("enter"));
    EXPECT_FALSE(input.GetKeyUp("return"));
    EXPECT_FALSE(input.GetKey("nokey"));
    input.BeginFrame(DT);
    ReleaseKey(input, "return");
    // There is no Update between the release and these reads: HandleEvent itself changes key
    // state, and BeginFrame has already cleared the down edge of the frame before.
    EXPECT_FALSE(input.GetKey("return"));
    EXPECT_TRUE(input.GetKeyUp("return"));
    EXPECT_FALSE(input.GetKeyDown("return"));
}

TEST(InputSystemButtons, MouseButtonsAndPosition) {
    InputSystem input;
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonDown, 1, 30, 40));
    input.Update();
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_EQ(input.MousePosition(), Vector2(30, 40));
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseMove, 0, 35, 38));
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonUp, 1, 36, 37));
    input.Update();
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    // The delta spans the whole frame, from (30, 40) to (36, 37). The button event carries a
    // position as well and adds the last step after the move to (35, 38).
    EXPECT_EQ(input.MouseDelta(), Vector2(6, -3));
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Wheel(0, -1));
    input.HandleEvent(InputEvent::Wheel(0, -2));
    EXPECT_EQ(input.MouseScrollDelta(), Vector2(0, -3));
    EXPECT_EQ(input.MouseDelta(), Vector2::Zero());
}

// --- Touches ----------------------------------------------------------------------------------

TEST(InputSystemTouches, PhasesOfOneFinger) {
    InputSystem input;
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Touch(InputEventType::TouchDown, 99, 100, 50));
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).FingerId, 0);
    EXPECT_EQ(input.GetTouch(0).Position, Vector2(100, 50));

    input.BeginFrame(DT);
    input.Update();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);

    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Touch(InputEventType::TouchMove, 99, 110, 45));
    input.HandleEvent(InputEvent::Touch(InputEventType::TouchMove, 99, 120, 40));
    input.Update();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).DeltaPosition, Vector2(20, -10));

    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Touch(InputEventType::TouchUp, 99, 121, 40));
    input.Update();
    // A lifted finger stays in the list for the frame of its release, so that Ended can be seen,
    // and leaves with the next frame.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).Position, Vector2(121, 40));

    input.BeginFrame(DT);
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.GetTouch(0).FingerId, 0);  // out of range: a default touch, no crash
}

TEST(InputSystemTouches, FingerIdsAreSmallAndReused) {
    InputSystem input;
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Touch(InputEventType::TouchDown, 1000, 1, 1));
    input.HandleEvent(InputEvent::Touch(InputEventType::TouchDown, 2000, 2, 2));
    input.Update();
    EXPECT_EQ(input.GetTouch(0).FingerId, 0);
    EXPECT_EQ(input.GetTouch(1).FingerId, 1);
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Touch(InputEventType::TouchUp, 1000, 1, 1));
    // A new finger in the frame the first lifts must not share its id.
    input.HandleEvent(InputEvent::Touch(InputEventType::TouchDown, 3000, 3, 3));
    input.Update();
    ASSERT_EQ(input.TouchCount(), 3);
    // The ended touch still occupies id 0 in this frame, so ids 0 and 1 are taken and the new
    // finger gets 2.
    EXPECT_EQ(input.GetTouch(2).FingerId, 2);
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Touch(InputEventType::TouchDown, 4000, 4, 4));
    input.Update();
    ASSERT_EQ(input.TouchCount(), 3);
    // Index and id are different things. The list now holds 2000, 3000 and 4000 in order of
    // arrival, with ids 1, 2 and 0, because 4000 takes the id the first finger gave up a frame
    // earlier.
    EXPECT_EQ(input.GetTouch(2).FingerId, 0);
}

TEST(InputSystemTouches, TheLeftMouseButtonIsOneFingerWithoutATouchScreen) {
    InputSystem input;
    ASSERT_TRUE(input.MouseActsAsFinger());
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonDown, 0, 10, 20));
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseMove, 0, 15, 25));
    input.Update();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).Position, Vector2(15, 25));
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonUp, 0, 15, 25));
    input.Update();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseMove, 0, 50, 50));
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);  // hovering is no touch

    // Switching this off stops presses from making touches but leaves the mouse buttons themselves
    // readable.
    input.SetMouseActsAsFinger(false);
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonDown, 0, 10, 20));
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.GetMouseButton(0));
}

TEST(InputSystemTouches, RightAndMiddleButtonsAreNoFinger) {
    InputSystem input;
    input.BeginFrame(DT);
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonDown, 1, 10, 20));
    input.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonDown, 2, 10, 20));
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
}

// --- Controllers and screen -------------------------------------------------------------------

TEST(InputSystemControllers, PresenceAndNames) {
    InputSystem input;
    EXPECT_FALSE(input.AnyJoystick());
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerAdded, 5, "Pad One"));
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerAdded, 9, "Pad Two"));
    // The same id again must not add a second entry; names are listed in the order in which
    // controllers first appeared.
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerAdded, 5, "Pad One"));
    EXPECT_TRUE(input.AnyJoystick());
    EXPECT_EQ(input.JoystickNames(), (std::vector<std::string>{"Pad One", "Pad Two"}));
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerRemoved, 5, ""));
    EXPECT_EQ(input.JoystickNames(), (std::vector<std::string>{"Pad Two"}));
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerRemoved, 9, ""));
    EXPECT_FALSE(input.AnyJoystick());
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerRemoved, 9, ""));
    EXPECT_FALSE(input.AnyJoystick());
}

// An event whose name is no known controller part is dropped entirely, so it does not make a
// joystick appear either.
TEST(InputSystemControllers, UnknownPartsAreIgnored) {
    InputSystem input;
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerButtonDown, 1, "paddle9"));
    input.HandleEvent(InputEvent::Controller(InputEventType::ControllerAxis, 1, "wheel", 1.0f));
    EXPECT_FALSE(input.AnyJoystick());
}

// Zero stands for "not known", and a negative value is turned into 0 as well, so callers have one
// case to test before they divide by it.
TEST(InputSystemScreen, DpiIsZeroWhenUnknown) {
    InputSystem input;
    EXPECT_FLOAT_EQ(input.ScreenDpi(), 0.0f);
    input.SetScreen(800, 600, 96.0f);
    EXPECT_EQ(input.ScreenWidth(), 800);
    EXPECT_EQ(input.ScreenHeight(), 600);
    EXPECT_FLOAT_EQ(input.ScreenDpi(), 96.0f);
    input.SetScreen(800, 600, -1.0f);
    EXPECT_FLOAT_EQ(input.ScreenDpi(), 0.0f);
}

// The shipped bindings drive the game's names from the keyboard and the pad.
TEST(InputSystemDefaults, KeyboardAndPadDriveTheGameNames) {
    struct Case {
        InputEvent Press;
        const char* Name;
        bool IsButton;
        float Raw;
    };
    // One control may feed several names: escape gives both PadB and Pause. One name may also take
    // different kinds of control, as HorizontalSwipe does with a key, a pad button and a stick. L1
    // is pressed as a button but read as an axis of 1.
    const Case cases[] = {
        {KeyDown("space"), "PadA", true, 0},
        {KeyDown("return"), "PadA", true, 0},
        {KeyDown("escape"), "PadB", true, 0},
        {KeyDown("backspace"), "PadB", true, 0},
        {KeyDown("escape"), "Pause", true, 0},
        {InputEvent::Controller(InputEventType::ControllerButtonDown, 1, "start"), "Pause", true, 0},
        {InputEvent::Controller(InputEventType::ControllerButtonDown, 1, "y"), "PadY", true, 0},
        {KeyDown("left"), "DPadLeft", true, 0},
        {InputEvent::Controller(InputEventType::ControllerButtonDown, 1, "dpdown"), "DPadDown", true, 0},
        {KeyDown("a"), "HorizontalSwipe", false, -1},
        {InputEvent::Controller(InputEventType::ControllerButtonDown, 1, "dpright"), "HorizontalSwipe", false, 1},
        {InputEvent::Controller(InputEventType::ControllerAxis, 1, "leftx", -1.0f), "HorizontalSwipe", false, -1},
        {KeyDown("w"), "Vertical", false, 1},
        {InputEvent::Controller(InputEventType::ControllerAxis, 1, "lefty", -1.0f), "Vertical", false, -1},
        {KeyDown("d"), "Horiz", false, 1},
        {KeyDown("s"), "Vert", false, -1},
        {InputEvent::Controller(InputEventType::ControllerAxis, 1, "rightx", 1.0f), "RightStickHoriz", false, 1},
        {InputEvent::Controller(InputEventType::ControllerAxis, 1, "righty", -1.0f), "RightStickVert", false, -1},
        {InputEvent::Controller(InputEventType::ControllerButtonDown, 1, "leftshoulder"), "L1", false, 1},
        {InputEvent::Controller(InputEventType::ControllerAxis, 1, "righttrigger", 1.0f), "R2", false, 1},
    };
    for (const Case& c : cases) {
        InputSystem fresh;
        fresh.HandleEvent(InputEvent::Controller(InputEventType::ControllerAdded, 1, "Pad"));
        fresh.BeginFrame(DT);
        fresh.HandleEvent(c.Press);
        fresh.Update();
        if (c.IsButton) {
            EXPECT_TRUE(fresh.GetButtonDown(c.Name)) << c.Name << " from " << c.Press.Name;
        } else {
            // The raw value is checked because the smoothed one, after a single 0.1 step, would
            // depend on the entry's sensitivity.
            EXPECT_FLOAT_EQ(fresh.GetAxisRaw(c.Name), c.Raw) << c.Name << " from " << c.Press.Name;
        }
    }
}

}  // namespace
}  // namespace qv
