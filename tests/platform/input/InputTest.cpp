/*
 * Checks that the static Input calls answer from whichever InputSystem is installed, and give idle
 * values when none is. The tests drive a local system by hand with BeginFrame, HandleEvent and
 * Update, in that order, and then read the result through the facade. The installed pointer is
 * static state shared between tests, so the fixture clears it after each one.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"

namespace qv {
namespace {

class InputFacade : public ::testing::Test {
protected:
    // The systems are locals of the test bodies and are already destroyed when this runs, so the
    // static pointer must not stay set.
    void TearDown() override { Input::SetCurrent(nullptr); }
};

TEST_F(InputFacade, ReadsTheInstalledSystem) {
    InputSystem system;
    Input::SetCurrent(&system);
    system.BeginFrame(0.1f);
    system.HandleEvent(InputEvent::Key(InputEventType::KeyDown, "space"));
    system.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonDown, 0, 5, 6));
    system.HandleEvent(InputEvent::Wheel(0, 1));
    system.HandleEvent(InputEvent::Controller(InputEventType::ControllerAdded, 1, "Pad"));
    system.HandleEvent(InputEvent::Virtual(InputEventType::VirtualAxis, "Vert", 0.25f));
    system.Update();
    EXPECT_EQ(&Input::Current(), &system);
    EXPECT_TRUE(Input::GetButtonDown("PadA"));
    EXPECT_TRUE(Input::GetButton("PadA"));
    EXPECT_FALSE(Input::GetButtonUp("PadA"));
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKeyUp("space"));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(5, 6));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 1));
    // The held left button counts as one finger at the pointer, though no touch event was sent. A
    // pinch takes two, so it stays inactive below.
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(5, 6));
    EXPECT_TRUE(Input::AnyJoystick());
    EXPECT_EQ(Input::JoystickNames().size(), 1u);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vert"), 0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vert"), 0.25f);
    EXPECT_FALSE(Input::Pinch().Active);
}

TEST_F(InputFacade, WithoutASystemEverythingIsIdle) {
    Input::SetCurrent(nullptr);
    EXPECT_FALSE(Input::GetButton("PadA"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horiz"), 0.0f);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::AnyJoystick());
}

TEST_F(InputFacade, PinchRecognizersGoToTheCurrentSystem) {
    InputSystem system;
    Input::SetCurrent(&system);
    PinchRecognizer recognizer;
    int calls = 0;
    recognizer.OnRecognized.Add([&](PinchRecognizer&) { ++calls; });
    Input::AddPinchRecognizer(&recognizer);
    system.BeginFrame(0.1f);
    system.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonDown, 1, 5, 6));
    system.Update();
    EXPECT_EQ(calls, 1);
    Input::RemovePinchRecognizer(&recognizer);
    // The right button is still held, so a listed recogniser would be called again. The count
    // staying at 1 proves the removal.
    system.BeginFrame(0.1f);
    system.Update();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace qv
