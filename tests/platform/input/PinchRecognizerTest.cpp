/*
 * Runs scripted frames of touch and mouse events through an InputSystem and checks what its pinch
 * recognisers report. Update turns the held fingers, or a held right button, into one pinch state
 * and calls the handlers of the registered recognisers. OnRecognized fires in every frame the
 * pinch is held and OnCompleted once when it ends. The later tests cover the list of recognisers:
 * removal during a call, double registration, and either side being destroyed first.
 */
#include "platform/input/PinchRecognizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/input/InputSystem.h"

namespace qv {
namespace {

constexpr float DT = 1.0f / 60.0f;

// Holds copies of the state taken at each call, so an early frame can still be checked after the
// recogniser has moved on.
struct Recorded {
    std::vector<PinchState> Recognized;
    std::vector<PinchState> Completed;
};

// The handlers keep a reference to out, so it must stay alive for as long as frames are run.
void Watch(PinchRecognizer& r, Recorded& out) {
    r.OnRecognized.Add([&out](PinchRecognizer& p) { out.Recognized.push_back(p.State()); });
    r.OnCompleted.Add([&out](PinchRecognizer& p) { out.Completed.push_back(p.State()); });
}

// One complete frame. Handlers fire inside Update, so an empty event list still reports a pinch
// that is being held.
void Frame(InputSystem& input, const std::vector<InputEvent>& events) {
    input.BeginFrame(DT);
    for (const InputEvent& e : events) input.HandleEvent(e);
    input.Update();
}

InputEvent Finger(InputEventType type, int finger, float x, float y) { return InputEvent::Touch(type, finger, x, y); }

TEST(Pinch, TwoFingersBeginMoveAndEnd) {
    InputSystem input;
    PinchRecognizer recognizer;
    Recorded seen;
    Watch(recognizer, seen);
    input.AddPinchRecognizer(&recognizer);

    Frame(input, {Finger(InputEventType::TouchDown, 1, 100, 100)});
    EXPECT_FALSE(input.Pinch().Active);
    EXPECT_TRUE(seen.Recognized.empty());

    // The second finger starts the pinch: from x 100 to x 200 the distance is 100 and the centre
    // lies halfway, at 150.
    Frame(input, {Finger(InputEventType::TouchDown, 2, 200, 100)});
    ASSERT_EQ(seen.Recognized.size(), 1u);
    EXPECT_TRUE(seen.Recognized[0].Began);
    EXPECT_FLOAT_EQ(seen.Recognized[0].StartDistance, 100.0f);
    EXPECT_FLOAT_EQ(seen.Recognized[0].Distance, 100.0f);
    EXPECT_EQ(seen.Recognized[0].Center, Vector2(150, 100));

    // Fingers at 100 and 300 give a distance of 200 and a centre of 200, while StartDistance keeps
    // the 100 it began with.
    Frame(input, {Finger(InputEventType::TouchMove, 2, 300, 100)});
    ASSERT_EQ(seen.Recognized.size(), 2u);
    EXPECT_FALSE(seen.Recognized[1].Began);
    EXPECT_FLOAT_EQ(seen.Recognized[1].StartDistance, 100.0f);
    EXPECT_FLOAT_EQ(recognizer.Distance(), 200.0f);
    EXPECT_EQ(recognizer.Location(), Vector2(200, 100));

    Frame(input, {});  // still held: reported every frame
    EXPECT_EQ(seen.Recognized.size(), 3u);
    EXPECT_TRUE(seen.Completed.empty());

    // One finger left cannot give a distance, so the completed state carries the last one
    // measured, 200. This frame counts as completed and no longer as recognised.
    Frame(input, {Finger(InputEventType::TouchUp, 1, 100, 100)});
    EXPECT_EQ(seen.Recognized.size(), 3u);
    ASSERT_EQ(seen.Completed.size(), 1u);
    EXPECT_TRUE(seen.Completed[0].Ended);
    EXPECT_FLOAT_EQ(seen.Completed[0].Distance, 200.0f);
    EXPECT_TRUE(input.Pinch().Ended);

    // Ended lasts for a single frame and is cleared by the next one.
    Frame(input, {});
    EXPECT_EQ(seen.Completed.size(), 1u);
    EXPECT_FALSE(input.Pinch().Active);
    EXPECT_FALSE(input.Pinch().Ended);
}

TEST(Pinch, RightDragStandsInOnADesktop) {
    InputSystem input;
    PinchRecognizer recognizer;
    Recorded seen;
    Watch(recognizer, seen);
    input.AddPinchRecognizer(&recognizer);

    Frame(input, {InputEvent::Mouse(InputEventType::MouseButtonDown, 1, 40, 60)});
    ASSERT_EQ(seen.Recognized.size(), 1u);
    EXPECT_TRUE(seen.Recognized[0].Began);
    EXPECT_EQ(seen.Recognized[0].Center, Vector2(40, 60));
    EXPECT_FLOAT_EQ(seen.Recognized[0].StartDistance, InputSystem::DESKTOP_PINCH_DISTANCE);

    // The right button is still down, so the move carries the pinch centre along. The 0 is no
    // press of the left button, as the event is a move.
    Frame(input, {InputEvent::Mouse(InputEventType::MouseMove, 0, 70, 20)});
    ASSERT_EQ(seen.Recognized.size(), 2u);
    EXPECT_EQ(seen.Recognized[1].Center, Vector2(70, 20));
    // A pan only: the distance ratio stays 1, the wheel zooms through the scroll delta instead.
    EXPECT_FLOAT_EQ(seen.Recognized[1].Distance, seen.Recognized[1].StartDistance);

    Frame(input, {InputEvent::Mouse(InputEventType::MouseButtonUp, 1, 70, 20)});
    EXPECT_EQ(seen.Completed.size(), 1u);
}

TEST(Pinch, OneFingerOrTheLeftButtonIsNoPinch) {
    InputSystem input;
    Frame(input, {InputEvent::Mouse(InputEventType::MouseButtonDown, 0, 40, 60)});
    EXPECT_FALSE(input.Pinch().Active);
    Frame(input, {Finger(InputEventType::TouchDown, 3, 1, 1)});
    // The mouse finger and a real finger are two fingers.
    EXPECT_TRUE(input.Pinch().Active);
}

TEST(Pinch, RecognizerRemovedInItsHandlerAndOnDestructionHearsNoMore) {
    InputSystem input;
    PinchRecognizer first;
    auto second = std::make_unique<PinchRecognizer>();
    int firstCalls = 0;
    int secondCalls = 0;
    // Removing itself changes the list while Update is calling its members. The second recogniser
    // must still get its call in that same frame.
    first.OnRecognized.Add([&](PinchRecognizer& self) {
        ++firstCalls;
        input.RemovePinchRecognizer(&self);
    });
    second->OnRecognized.Add([&](PinchRecognizer&) { ++secondCalls; });
    input.AddPinchRecognizer(&first);
    input.AddPinchRecognizer(second.get());
    input.AddPinchRecognizer(second.get());  // twice is once

    Frame(input, {InputEvent::Mouse(InputEventType::MouseButtonDown, 1, 0, 0)});
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    Frame(input, {});
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 2);
    // The destructor has to take the recogniser off the system's list, because nobody calls
    // RemovePinchRecognizer here.
    second.reset();
    Frame(input, {});  // would touch freed memory if the destroyed recogniser were still listed
    EXPECT_EQ(secondCalls, 2);
}

TEST(Pinch, RecognizerOutlivingItsSystemIsSafe) {
    PinchRecognizer recognizer;
    {
        InputSystem input;
        // The system goes first, so the recogniser's destructor must not reach back into it. There
        // is no value to check: getting to the end without a crash is the test.
        input.AddPinchRecognizer(&recognizer);
    }
    SUCCEED();
}

}  // namespace
}  // namespace qv
