/*
 * Feeds hand-built SDL events to SdlInput::Translate and checks the InputEvent it fills in.
 * Translate returns true when the event is input the game uses, and false for key repeats,
 * unmapped buttons and unrelated events. Positions come out in pixels with y counted up from the
 * bottom of the window, which is why the window size is passed along. No window or device is
 * opened: the tests set just the fields each kind of event needs.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/InputEvent.h"

namespace qv {
namespace {

// Width and height differ, so a position scaled by the wrong one gives a wrong number.
constexpr int W = 800;
constexpr int H = 600;

TEST(SdlInput, KeysByNameAndRepeatsDropped) {
    struct Case {
        SDL_Keycode Code;
        const char* Name;
    };
    // Names are lower case with spaces between words. SDL itself spells one of these "PageDown",
    // so lowering the case of its names would not be enough for "page down".
    const Case cases[] = {{SDLK_a, "a"},         {SDLK_LEFT, "left"},         {SDLK_RETURN, "return"},
                          {SDLK_SPACE, "space"}, {SDLK_ESCAPE, "escape"},     {SDLK_BACKSPACE, "backspace"},
                          {SDLK_F5, "f5"},       {SDLK_KP_7, "keypad 7"},     {SDLK_KP_ENTER, "keypad enter"},
                          {SDLK_7, "7"},         {SDLK_LSHIFT, "left shift"}, {SDLK_PAGEDOWN, "page down"}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.Code;
        InputEvent out;
        ASSERT_TRUE(SdlInput::Translate(e, W, H, out)) << c.Name;
        EXPECT_EQ(out.Type, InputEventType::KeyDown);
        EXPECT_EQ(out.Name, c.Name);
        // The same press again, now marked as the keyboard's auto-repeat. A held key must give one
        // KeyDown, not a stream of them.
        e.key.repeat = 1;
        EXPECT_FALSE(SdlInput::Translate(e, W, H, out)) << c.Name;
    }
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_UP;
    InputEvent out;
    ASSERT_TRUE(SdlInput::Translate(up, W, H, out));
    EXPECT_EQ(out.Type, InputEventType::KeyUp);
    EXPECT_EQ(out.Name, "up");
}

TEST(SdlInput, MousePositionsCountYUpFromTheBottom) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3, while the game counts left as 0 and right as 1.
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 0;
    InputEvent out;
    ASSERT_TRUE(SdlInput::Translate(e, W, H, out));
    EXPECT_EQ(out.Type, InputEventType::MouseButtonDown);
    EXPECT_EQ(out.Button, 1);
    EXPECT_FLOAT_EQ(out.X, 10.0f);
    // SDL counts y down from the top, so y becomes the height minus y: 600 - 0 = 600 here, and 600
    // - 550 = 50 for the motion below.
    EXPECT_FLOAT_EQ(out.Y, 600.0f);

    // SDL_Event is a union, so the button fields share memory with the motion fields. Starting
    // afresh keeps old values from being read as new ones.
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 20;
    e.motion.y = 550;
    ASSERT_TRUE(SdlInput::Translate(e, W, H, out));
    EXPECT_EQ(out.Type, InputEventType::MouseMove);
    EXPECT_FLOAT_EQ(out.Y, 50.0f);

    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = 4;  // a side button: no game button
    EXPECT_FALSE(SdlInput::Translate(e, W, H, out));
}

TEST(SdlInput, WheelUpIsPositiveAndFlippedDevicesAreTurnedBack) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The precise field carries part steps from smooth wheels and touchpads, so the fraction has
    // to survive.
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    InputEvent out;
    ASSERT_TRUE(SdlInput::Translate(e, W, H, out));
    EXPECT_FLOAT_EQ(out.Y, 1.5f);
    // A flipped device reports the opposite sign, so the same 1.5 must come out as -1.5.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_TRUE(SdlInput::Translate(e, W, H, out));
    EXPECT_FLOAT_EQ(out.Y, -1.5f);
}

TEST(SdlInput, FingersInPixelsWithYUp) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 42;
    // SDL gives finger positions as fractions of the window. Across, 0.25 * 800 = 200; upwards, (1
    // - 0.25) * 600 = 450.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    InputEvent out;
    ASSERT_TRUE(SdlInput::Translate(e, W, H, out));
    EXPECT_EQ(out.Type, InputEventType::TouchDown);
    // The finger id travels in Device, which keeps several fingers apart.
    EXPECT_EQ(out.Device, 42);
    EXPECT_FLOAT_EQ(out.X, 200.0f);
    EXPECT_FLOAT_EQ(out.Y, 450.0f);
    e.type = SDL_FINGERMOTION;
    ASSERT_TRUE(SdlInput::Translate(e, W, H, out));
    EXPECT_EQ(out.Type, InputEventType::TouchMove);
    e.type = SDL_FINGERUP;
    ASSERT_TRUE(SdlInput::Translate(e, W, H, out));
    EXPECT_EQ(out.Type, InputEventType::TouchUp);
}

TEST(SdlInput, ControllerAxesStickYUpAndTriggersFromZero) {
    struct Case {
        Uint8 Axis;
        Sint16 Value;
        const char* Name;
        float Expected;
    };
    // Stick y is negated because SDL counts it downwards. The lowest value, -32768, has no
    // positive partner in 16 bits, so the flipped value must not be put back into a Sint16.
    // Triggers rest at 0 and run up to 32767, so they need no shift.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "leftx", 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "leftx", -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, "lefty", 1.0f},   // pushed up
        {SDL_CONTROLLER_AXIS_RIGHTY, 32767, "righty", -1.0f},  // pulled down
        {SDL_CONTROLLER_AXIS_RIGHTX, 0, "rightx", 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, "lefttrigger", 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, "righttrigger", 0.0f},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 3;
        e.caxis.axis = c.Axis;
        e.caxis.value = c.Value;
        InputEvent out;
        ASSERT_TRUE(SdlInput::Translate(e, W, H, out)) << c.Name;
        EXPECT_EQ(out.Type, InputEventType::ControllerAxis);
        EXPECT_EQ(out.Name, c.Name);
        EXPECT_EQ(out.Device, 3);
        // The two ends of the range differ by one, so dividing by 32767 or 32768 leaves an end
        // about 0.00003 away from 1. The tolerance allows for that.
        EXPECT_NEAR(out.Value, c.Expected, 1e-4f) << c.Name;
    }
}

TEST(SdlInput, ControllerButtonsByName) {
    struct Case {
        Uint8 Button;
        const char* Name;
    };
    // These are the short names SDL uses in its controller mappings, such as "dpleft" for the left
    // of the directional pad.
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, "a"},          {SDL_CONTROLLER_BUTTON_B, "b"},
                          {SDL_CONTROLLER_BUTTON_Y, "y"},          {SDL_CONTROLLER_BUTTON_START, "start"},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "dpleft"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "rightshoulder"}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = 2;
        e.cbutton.button = c.Button;
        InputEvent out;
        ASSERT_TRUE(SdlInput::Translate(e, W, H, out)) << c.Name;
        EXPECT_EQ(out.Type, InputEventType::ControllerButtonDown);
        EXPECT_EQ(out.Name, c.Name);
    }
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONUP;
    // A button the translator has no use for is refused, even on release.
    e.cbutton.button = SDL_CONTROLLER_BUTTON_MISC1;
    InputEvent out;
    EXPECT_FALSE(SdlInput::Translate(e, W, H, out));
}

TEST(SdlInput, OtherEventsAreNoInput) {
    SDL_Event e{};
    // False tells the caller that the event is not input.
    e.type = SDL_QUIT;
    InputEvent out;
    EXPECT_FALSE(SdlInput::Translate(e, W, H, out));
}

}  // namespace
}  // namespace qv
