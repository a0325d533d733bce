/*
 * Drives the static InputHelper through simulated frames and checks directions, gamepad mode,
 * button presses, aiming axes and stick navigation. A test feeds events to an InputSystem, the
 * helper's Update turns them into flags and moves the selection through the UiSelection interface,
 * and the fakes record where it went. Gamepad mode needs a connected controller and gates the
 * navigation, so a move is expected only once it is on. The clock, the current input and the
 * helper's state are global, so SetUp and TearDown put them back around each test.
 */
#include "foundation/InputHelper.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace qv {
namespace {

// A button of the interface with optional neighbours.
class FakeButton : public UiSelectable {
public:
    explicit FakeButton(std::string name) : Name(std::move(name)) {}
    bool IsActive() const override { return Active; }
    bool IsButton() const override { return Button; }
    // The direction's numeric value is the array index, so the four directions have to be numbered
    // 0 to 3. A null entry means that there is no neighbour on that side, which is what a new
    // button starts with.
    UiSelectable* Neighbour(Direction d) const override { return Neighbours[static_cast<size_t>(d)]; }
    void Set(Direction d, UiSelectable* s) { Neighbours[static_cast<size_t>(d)] = s; }

    std::string Name;
    bool Active = true;
    bool Button = true;
    std::array<UiSelectable*, 4> Neighbours{};
};

class FakeSelection : public UiSelection {
public:
    UiSelectable* Current() override { return Selected; }
    // Counts calls to tell a move by the helper from a selection that a test placed itself by
    // writing Selected directly.
    void Select(UiSelectable* target) override {
        Selected = target;
        ++Selects;
    }
    std::string SelectedName() const {
        // The downcast holds because the tests put only FakeButton objects into a selection.
        return Selected != nullptr ? static_cast<const FakeButton*>(Selected)->Name : std::string("none");
    }

    UiSelectable* Selected = nullptr;
    int Selects = 0;
};

using D = UiSelectable::Direction;

constexpr float DT = 0.0625f;  // exact in binary, so the 0.3 s waits fall on known frames

// The members are public because the tables' lambdas reach them through an InputHelperTest
// reference, and C++ does not let a derived test class use protected members through a reference
// to its base.
class InputHelperTest : public ::testing::Test {
public:
    void SetUp() override {
        // Reset comes before the subscription and the selection are set, because it drops the
        // helper's subscribers: tests that call it again subscribe again and still count each
        // change once.
        Time::Reset();
        InputHelper::Reset();
        Input::SetCurrent(&input);
        InputHelper::OnUsingGamepadChanged.Add([this] { ++notifications; });
        InputHelper::SetUiSelection(&ui);
        // Start well past the first 0.3 s, as a menu would be.
        now = 1.0;
    }
    void TearDown() override {
        // The subscriber captures this fixture and the current input points at its member, so both
        // links are cut before the fixture is destroyed.
        InputHelper::Reset();
        Input::SetCurrent(nullptr);
        Time::Reset();
    }

    void ConnectPad() { input.HandleEvent(InputEvent::Controller(InputEventType::ControllerAdded, 1, "Pad")); }
    void UnplugPad() { input.HandleEvent(InputEvent::Controller(InputEventType::ControllerRemoved, 1, "")); }

    // One rendered frame: the clock, the input system with these events, then the helper's update.
    void Frame(const std::vector<InputEvent>& events = {}) {
        // The order matters: the clock opens the frame, the input system begins its own before the
        // events arrive, and the helper comes last so that it sees this frame's input.
        Time::BeginFrame(DT, now);
        input.BeginFrame(DT);
        for (const InputEvent& e : events) input.HandleEvent(e);
        input.Update();
        InputHelper::Update();
        now += DT;
    }

    static InputEvent Axis(const char* name, float value) {
        return InputEvent::Virtual(InputEventType::VirtualAxis, name, value);
    }
    static InputEvent Press(const char* name) { return InputEvent::Virtual(InputEventType::VirtualButtonDown, name); }
    static InputEvent Release(const char* name) { return InputEvent::Virtual(InputEventType::VirtualButtonUp, name); }
    // Goes by the pad's own button names, such as "a", on controller 1, while Press names a
    // virtual button such as "PadA" directly; a confirm is recognised by either route.
    static InputEvent PadButton(const char* name) {
        return InputEvent::Controller(InputEventType::ControllerButtonDown, 1, name);
    }
    static InputEvent TouchDown() { return InputEvent::Touch(InputEventType::TouchDown, 9, 10, 10); }
    static InputEvent TouchUp() { return InputEvent::Touch(InputEventType::TouchUp, 9, 10, 10); }

    // Gamepad mode on by a confirm press, then the press let go.
    void EnterGamepadMode() {
        // The pad has to be there first, since a press without a controller does not switch the
        // mode on. The release makes room for a fresh press when a test enters the mode again.
        // Both frames advance now.
        ConnectPad();
        Frame({Press("PadA")});
        Frame({Release("PadA")});
        ASSERT_TRUE(InputHelper::IsUsingGamepad());
    }

    InputSystem input;
    FakeSelection ui;
    int notifications = 0;
    double now = 0;
};

// --- Directions --------------------------------------------------------------------------------

TEST_F(InputHelperTest, DirectionsFromStickAndDPad) {
    struct Case {
        float H, V;
        const char* DPad;  // a D-pad button pressed in the same update, or nullptr
        bool Left, Right, Up, Down;
    };
    // The larger of |h| and |v| picks the axis and its sign the side: (-0.6, 0.5) is left, (0.3,
    // -0.6) is down. A D-pad press adds to the stick, so stick right with DPadUp holds right and
    // up together.
    const Case cases[] = {
        {-1, 0, nullptr, true, false, false, false},
        {1, 0, nullptr, false, true, false, false},
        {0, 1, nullptr, false, false, true, false},
        {0, -1, nullptr, false, false, false, true},
        // Equal |h| and |v| counts as up or down, never left or right.
        {0.5f, 0.5f, nullptr, false, false, true, false},
        {-0.5f, -0.5f, nullptr, false, false, false, true},
        {-0.5f, 0.5f, nullptr, false, false, true, false},
        {-0.6f, 0.5f, nullptr, true, false, false, false},
        {0.3f, -0.6f, nullptr, false, false, false, true},
        {0, 0, nullptr, false, false, false, false},
        {0, 0, "DPadLeft", true, false, false, false},
        {0, 0, "DPadRight", false, true, false, false},
        {0, 0, "DPadDown", false, false, false, true},
        {1, 0, "DPadUp", false, true, true, false},
    };
    for (const Case& c : cases) {
        InputHelper::Reset();
        InputHelper::OnUsingGamepadChanged.Add([this] { ++notifications; });
        // A new input system for each row keeps held buttons and axis values of the previous row
        // out of this one.
        InputSystem fresh;
        Input::SetCurrent(&fresh);
        fresh.HandleEvent(InputEvent::Controller(InputEventType::ControllerAdded, 1, "Pad"));
        auto frame = [&](const std::vector<InputEvent>& events) {
            Time::BeginFrame(DT, now);
            fresh.BeginFrame(DT);
            for (const InputEvent& e : events) fresh.HandleEvent(e);
            fresh.Update();
            InputHelper::Update();
            now += DT;
        };
        std::vector<InputEvent> events = {Axis("Horiz", c.H), Axis("Vert", c.V)};
        if (c.DPad != nullptr) events.push_back(Press(c.DPad));
        frame(events);
        const bool any = c.Left || c.Right || c.Up || c.Down;
        const std::string label = std::to_string(c.H) + "," + std::to_string(c.V) + (c.DPad ? c.DPad : "");
        EXPECT_EQ(InputHelper::IsUsingGamepad(), any) << label;
        EXPECT_FALSE(InputHelper::MovedLeft() || InputHelper::MovedRight() || InputHelper::MovedUp() ||
                     InputHelper::MovedDown())
            << label;
        // Released flags tell which directions were held in the update before.
        frame({Axis("Horiz", 0), Axis("Vert", 0)});
        // No release was sent for the D-pad button, and its flag is still expected: a D-pad
        // direction lasts only for the update in which the button goes down.
        EXPECT_EQ(InputHelper::MovedLeft(), c.Left) << label;
        EXPECT_EQ(InputHelper::MovedRight(), c.Right) << label;
        EXPECT_EQ(InputHelper::MovedUp(), c.Up) << label;
        EXPECT_EQ(InputHelper::MovedDown(), c.Down) << label;
        // The fresh system dies at the end of this pass, so the current input goes back to the
        // fixture's before that.
        Input::SetCurrent(&input);
    }
}

TEST_F(InputHelperTest, MovedLeftOnlyInTheUpdateTheDirectionStopsBeingHeld) {
    ConnectPad();
    const std::vector<std::pair<float, bool>> frames = {
        {-1, false}, {-1, false}, {-1, false}, {0, true}, {0, false}, {-1, false}, {0.2f, true}, {0.2f, false}};
    int i = 0;
    // Holding left for three frames raises nothing; the change to 0 does, for one update. A swing
    // straight to 0.2 counts as well, as left is no longer held, and resting at 0.2 does not raise
    // it again.
    for (auto [h, moved] : frames) {
        Frame({Axis("Horiz", h)});
        EXPECT_EQ(InputHelper::MovedLeft(), moved) << "frame " << i;
        ++i;
    }
}

// --- Gamepad mode ------------------------------------------------------------------------------

TEST_F(InputHelperTest, GamepadModeRules) {
    struct Step {
        std::function<void(InputHelperTest&)> Act;
        bool Mode;
        int Notifications;  // raised so far
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
    };
    // The events are captured by copy because the step runs long after this call's argument is
    // gone.
    auto frame = [](std::vector<InputEvent> events) {
        return [events](InputHelperTest& t) { t.Frame(events); };
    };
    // Each step gives the mode and the notifications so far. Two rules are easy to get wrong:
    // losing the last controller turns the mode off silently, so the count stays at 1, and
    // OnButtonHidden raises one extra notification without a mode change, but only when gamepad
    // mode is on. Outside the mode the request is dropped, not kept: the later press of "a" brings
    // the count to 1, not 2.
    const std::vector<Case> cases = {
        {"confirm switches it on once, a touch switches it off",
         {{[](InputHelperTest& t) { t.ConnectPad(); t.Frame(); }, false, 0},
          {frame({PadButton("a")}), true, 1},
          {frame({}), true, 1},
          {frame({}), true, 1},
          {frame({TouchDown()}), false, 2},
          {frame({TouchUp()}), false, 2},
          {frame({}), false, 2}}},
        {"a right click switches it off",
         {{[](InputHelperTest& t) { t.ConnectPad(); t.Frame({PadButton("b")}); }, true, 1},
          {frame({InputEvent::Mouse(InputEventType::MouseButtonDown, 1, 5, 5)}), false, 2},
          {frame({}), false, 2}}},
        {"a left click is a touch: off",
         {{[](InputHelperTest& t) { t.ConnectPad(); t.Frame({PadButton("start")}); }, true, 1},
          {frame({InputEvent::Mouse(InputEventType::MouseButtonDown, 0, 5, 5)}), false, 2}}},
        {"a touch wins over a press in the same update",
         {{[](InputHelperTest& t) { t.ConnectPad(); t.Frame({PadButton("a"), TouchDown()}); }, false, 0}}},
        {"a direction switches it on",
         {{[](InputHelperTest& t) { t.ConnectPad(); t.Frame({Axis("Vert", -0.7f)}); }, true, 1}}},
        {"PadY alone does not",
         {{[](InputHelperTest& t) { t.ConnectPad(); t.Frame({PadButton("y")}); }, false, 0}}},
        {"without a controller nothing switches it on",
         {{frame({Press("PadA"), Axis("Horiz", 1)}), false, 0}}},
        {"unplugging the last controller switches it off without the notification",
         {{[](InputHelperTest& t) { t.ConnectPad(); t.Frame({PadButton("a")}); }, true, 1},
          {[](InputHelperTest& t) { t.UnplugPad(); t.Frame(); }, false, 1},
          {frame({}), false, 1}}},
        {"a hidden button in gamepad mode raises it once more",
         {{[](InputHelperTest& t) { t.ConnectPad(); t.Frame({PadButton("a")}); }, true, 1},
          {[](InputHelperTest& t) { InputHelper::OnButtonHidden(); t.Frame(); }, true, 2},
          {frame({}), true, 2}}},
        {"a hidden button outside gamepad mode raises nothing",
         {{[](InputHelperTest& t) { t.ConnectPad(); InputHelper::OnButtonHidden(); t.Frame(); }, false, 0},
          {frame({PadButton("a")}), true, 1},
          {frame({}), true, 1}}},
    };
    for (const Case& c : cases) {
        // A fresh run for every case.
        InputHelper::Reset();
        notifications = 0;
        InputHelper::OnUsingGamepadChanged.Add([this] { ++notifications; });
        UnplugPad();
        // Lets go of what earlier cases may have left held: a button, touch or stick still down
        // would otherwise enter the next case.
        Frame({Release("PadA"), Axis("Horiz", 0), Axis("Vert", 0), TouchUp(),
               InputEvent::Mouse(InputEventType::MouseButtonUp, 0, 5, 5),
               InputEvent::Mouse(InputEventType::MouseButtonUp, 1, 5, 5)});
        Frame();
        // Resets again to discard what the clean-up frames left in the helper; the subscription
        // goes with it and is renewed.
        InputHelper::Reset();
        InputHelper::OnUsingGamepadChanged.Add([this] { ++notifications; });
        int step = 0;
        for (const Step& s : c.Steps) {
            s.Act(*this);
            EXPECT_EQ(InputHelper::IsUsingGamepad(), s.Mode) << c.Name << ", step " << step;
            EXPECT_EQ(notifications, s.Notifications) << c.Name << ", step " << step;
            ++step;
        }
    }
}

TEST_F(InputHelperTest, UnpluggingClearsTheButtonFlags) {
    ConnectPad();
    Frame({PadButton("a"), PadButton("y"), Axis("Horiz", -1)});
    EXPECT_TRUE(InputHelper::PressedAnyButton());
    EXPECT_TRUE(InputHelper::PressedY());
    Frame({Axis("Horiz", 0)});
    EXPECT_TRUE(InputHelper::MovedLeft());
    UnplugPad();
    Frame();
    EXPECT_FALSE(InputHelper::PressedAnyButton());
    EXPECT_FALSE(InputHelper::PressedY());
    EXPECT_FALSE(InputHelper::MovedLeft());
    // The held directions were forgotten too: plugging back in reports no release.
    Frame({Axis("Horiz", -1)});
    UnplugPad();
    Frame({Axis("Horiz", 0)});
    ConnectPad();
    Frame();
    EXPECT_FALSE(InputHelper::MovedLeft());
}

TEST_F(InputHelperTest, ButtonsWentDownThisFrame) {
    ConnectPad();
    struct Case {
        InputEvent Event;
        bool Confirm, Back, Menu, Y, Any;
    };
    // Keyboard keys answer as well as pad buttons. PressedAnyButton covers confirm, back and menu
    // but not Y, in line with the rule that PadY alone does not switch gamepad mode on.
    const Case cases[] = {
        {InputEvent::Key(InputEventType::KeyDown, "space"), true, false, false, false, true},
        {InputEvent::Key(InputEventType::KeyDown, "return"), true, false, false, false, true},
        {InputEvent::Key(InputEventType::KeyDown, "backspace"), false, true, false, false, true},
        {InputEvent::Key(InputEventType::KeyDown, "p"), false, false, true, false, true},
        {PadButton("b"), false, true, false, false, true},
        {PadButton("start"), false, false, true, false, true},
        {PadButton("y"), false, false, false, true, false},
    };
    for (const Case& c : cases) {
        Frame({c.Event});
        EXPECT_EQ(InputHelper::PressedConfirmButton(), c.Confirm) << c.Event.Name;
        EXPECT_EQ(InputHelper::PressedBackButton(), c.Back) << c.Event.Name;
        EXPECT_EQ(InputHelper::PressedMenuButton(), c.Menu) << c.Event.Name;
        EXPECT_EQ(InputHelper::PressedY(), c.Y) << c.Event.Name;
        EXPECT_EQ(InputHelper::PressedAnyButton(), c.Any) << c.Event.Name;
        // The release is built from the press, so name and device match. Anything but a key
        // becomes a controller release; a row with another event type would need its own branch.
        InputEvent up = c.Event;
        up.Type = up.Type == InputEventType::KeyDown ? InputEventType::KeyUp : InputEventType::ControllerButtonUp;
        Frame({up});
        EXPECT_FALSE(InputHelper::PressedConfirmButton());
        EXPECT_FALSE(InputHelper::PressedAnyButton());
        EXPECT_FALSE(InputHelper::PressedY());
    }
}

// --- Axes --------------------------------------------------------------------------------------

TEST_F(InputHelperTest, AimingAxes) {
    struct Case {
        float Horiz, L1, L2, R1, R2, RightH;
        float Trigger, HorizAxis;
    };
    // The trigger value is the stronger of L1 and L2 minus the stronger of R1 and R2: 0.3 and 0.6
    // on the left give 0.6, not 0.9, and a full pull on both sides cancels to 0. The horizontal
    // axis adds both sticks to it and clamps to -1..1: 0.5 + 0.5 + 0.4 = 1.4 gives 1.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0.5f, 0, 0, 0, 0, 0, 0, 0.5f},
        {0, 0.3f, 0.6f, 0, 0, 0, 0.6f, 0.6f},
        {0, 0, 0, 0.2f, 0.9f, 0, -0.9f, -0.9f},
        {0, 1, 0, 0, 1, 0, 0, 0},
        {0.5f, 0.4f, 0, 0, 0, 0.5f, 0.4f, 1},        // clamped
        {-0.8f, 0, 0, 0.7f, 0, -0.1f, -0.7f, -1},    // clamped
        {0.2f, 0, 0, 0, 0, -0.5f, 0, -0.3f},
    };
    for (const Case& c : cases) {
        // No controller is connected, so these axes must be readable outside gamepad mode.
        Frame({Axis("Horiz", c.Horiz), Axis("L1", c.L1), Axis("L2", c.L2), Axis("R1", c.R1), Axis("R2", c.R2),
               Axis("RightStickHoriz", c.RightH)});
        EXPECT_NEAR(InputHelper::GetTriggerAxis(), c.Trigger, 1e-6f);
        EXPECT_NEAR(InputHelper::GetHorizAxis(), c.HorizAxis, 1e-6f);
    }
    Frame({Axis("Vert", -0.4f), Axis("RightStickVert", 0.7f)});
    EXPECT_FLOAT_EQ(InputHelper::GetVertAxis(), -0.4f);
    EXPECT_FLOAT_EQ(InputHelper::GetAltVertLookAxis(), 0.7f);
}

TEST_F(InputHelperTest, LeftMouseButtonCanBeConsumedForTheFrame) {
    Frame({InputEvent::Mouse(InputEventType::MouseButtonDown, 0, 1, 1)});
    EXPECT_TRUE(InputHelper::GetLeftMouseButtonDown());
    EXPECT_TRUE(InputHelper::GetLeftMouseButtonDown());
    // Reading does not use the press up, as the two checks above show; this call hides it for the
    // rest of the frame, and a later press reads as usual.
    InputHelper::ClearLeftMouseButton();
    EXPECT_FALSE(InputHelper::GetLeftMouseButtonDown());
    Frame({InputEvent::Mouse(InputEventType::MouseButtonUp, 0, 1, 1)});
    EXPECT_FALSE(InputHelper::GetLeftMouseButtonDown());
    Frame({InputEvent::Mouse(InputEventType::MouseButtonDown, 0, 1, 1)});
    EXPECT_TRUE(InputHelper::GetLeftMouseButtonDown());
}

// --- Stick navigation --------------------------------------------------------------------------

struct Cross {
    // Links lead only outwards from Centre; the outer buttons have no neighbours, so a second move
    // in a row would find none unless a test adds a link.
    FakeButton Centre{"C"}, Left{"L"}, Right{"R"}, Up{"U"}, Down{"D"};
    Cross() {
        Centre.Set(D::Left, &Left);
        Centre.Set(D::Right, &Right);
        Centre.Set(D::Up, &Up);
        Centre.Set(D::Down, &Down);
    }
};

TEST_F(InputHelperTest, NavigationMoves) {
    struct Case {
        const char* Name;
        float Hx, Vy;
        std::function<void(Cross&)> Change;
        const char* Selected;
    };
    // A value has to lie beyond 0.5 on either side to move, and horizontal is tried before
    // vertical. A step makes at most one move: with Right linked up to Up, a step that ran both
    // directions would end on U instead of R.
    const std::vector<Case> cases = {
        {"right", 1, 0, nullptr, "R"},
        {"left", -0.8f, 0, nullptr, "L"},
        {"up", 0, 0.9f, nullptr, "U"},
        {"down", 0, -1, nullptr, "D"},
        {"not past 0.5", 0.5f, -0.5f, nullptr, "C"},
        {"horizontal first", 1, 1, nullptr, "R"},
        {"a horizontal move ends the step", 1, 1, [](Cross& x) { x.Right.Set(D::Up, &x.Up); }, "R"},
        {"no right neighbour: vertical next", 1, 1, [](Cross& x) { x.Centre.Set(D::Right, nullptr); }, "U"},
        {"inactive neighbour", 1, 0, [](Cross& x) { x.Right.Active = false; }, "C"},
        {"selection inactive", 1, 0, [](Cross& x) { x.Centre.Active = false; }, "C"},
        {"selection not a button", 0, 1, [](Cross& x) { x.Centre.Button = false; }, "C"},
    };
    for (const Case& c : cases) {
        Cross cross;
        if (c.Change) c.Change(cross);
        // Set before EnterGamepadMode runs its frames, as the previous row's buttons no longer
        // exist.
        ui.Selected = &cross.Centre;
        ui.Selects = 0;
        EnterGamepadMode();
        // A whole second puts the next frame beyond the 0.3 s wait, so the step is free to run.
        now += 1.0;
        Frame({Axis("HorizontalSwipe", c.Hx), Axis("Vertical", c.Vy)});
        EXPECT_EQ(ui.SelectedName(), c.Selected) << c.Name;
        EXPECT_LE(ui.Selects, 1) << c.Name;
        Frame({Axis("HorizontalSwipe", 0), Axis("Vertical", 0)});
        now += 1.0;
    }
}

TEST_F(InputHelperTest, NoSelectionMovesNothing) {
    EnterGamepadMode();
    // First a selection object with nothing selected, then no selection object at all; both must
    // leave Select uncalled.
    ui.Selected = nullptr;
    now += 1.0;
    Frame({Axis("HorizontalSwipe", 1)});
    EXPECT_EQ(ui.Selects, 0);
    InputHelper::SetUiSelection(nullptr);
    now += 1.0;
    Frame({Axis("HorizontalSwipe", -1)});
    EXPECT_EQ(ui.Selects, 0);
}

TEST_F(InputHelperTest, NavigationNeedsGamepadMode) {
    Cross cross;
    ui.Selected = &cross.Centre;
    ConnectPad();
    // HorizontalSwipe alone is no direction, so gamepad mode stays off and nothing moves.
    Frame({Axis("HorizontalSwipe", 1)});
    EXPECT_FALSE(InputHelper::IsUsingGamepad());
    EXPECT_EQ(ui.SelectedName(), "C");
}

// A row A - B - C - D - E - F with the stick held right: one move at once, then one each time the
// 0.3 s wait has passed (5 frames of 1/16 s), with the swipe value visible only in a move's frame.
TEST_F(InputHelperTest, HeldStickRepeatsAfterEachWait) {
    std::vector<std::unique_ptr<FakeButton>> row;
    for (const char* n : {"A", "B", "C", "D", "E", "F"}) row.push_back(std::make_unique<FakeButton>(n));
    for (size_t i = 0; i + 1 < row.size(); ++i) row[i]->Set(D::Right, row[i + 1].get());
    ui.Selected = row[0].get();
    EnterGamepadMode();
    now += 1.0;

    std::string trace;
    std::string swipes;
    for (int frame = 0; frame < 16; ++frame) {
        Frame({Axis("HorizontalSwipe", 1)});
        trace += ui.SelectedName();
        swipes += InputHelper::GetHorizSwipe() != 0.0f ? '1' : '0';
    }
    // Moves fall on frames 0, 5, 10 and 15: four frames make 0.25 s, which is short of the wait,
    // five make 0.3125 s.
    EXPECT_EQ(trace, "BBBBBCCCCCDDDDDE");
    EXPECT_EQ(swipes, "1000010000100001");
}

TEST_F(InputHelperTest, AMoveThatFindsNoNeighbourStartsANewWait) {
    Cross cross;
    cross.Centre.Set(D::Right, nullptr);
    ui.Selected = &cross.Centre;
    EnterGamepadMode();
    now += 1.0;
    Frame({Axis("HorizontalSwipe", 1)});   // attempt at t0: nothing to the right
    EXPECT_EQ(ui.SelectedName(), "C");
    // The neighbour appears at once, so only the wait begun by the failed attempt keeps the next
    // four frames from moving.
    cross.Centre.Set(D::Right, &cross.Right);
    for (int i = 0; i < 4; ++i) {          // t0 + 1/16 .. t0 + 4/16 < 0.3 s: still waiting
        Frame({Axis("HorizontalSwipe", 1)});
        EXPECT_EQ(ui.SelectedName(), "C") << i;
        EXPECT_FLOAT_EQ(InputHelper::GetHorizSwipe(), 0.0f);
    }
    Frame({Axis("HorizontalSwipe", 1)});   // t0 + 5/16 >= 0.3 s
    EXPECT_EQ(ui.SelectedName(), "R");
}

TEST_F(InputHelperTest, AtMostOneNavigationStepPerRenderedFrame) {
    Cross cross;
    ui.Selected = &cross.Centre;
    cross.Right.Set(D::Right, &cross.Left);  // a second move would be visible
    EnterGamepadMode();
    now += 1.0;
    Frame({Axis("HorizontalSwipe", 1)});
    EXPECT_EQ(ui.SelectedName(), "R");
    // A second update in the same frame: no step, so the swipe of this frame is kept, not cleared
    // by the wait.
    InputHelper::Update();
    // No Time::BeginFrame comes between these calls, so for the helper it is still the same frame.
    InputHelper::Update();
    EXPECT_EQ(ui.SelectedName(), "R");
    EXPECT_EQ(ui.Selects, 1);
    EXPECT_FLOAT_EQ(InputHelper::GetHorizSwipe(), 1.0f);
}

TEST_F(InputHelperTest, VerticalSwipeGivesPressedUpAndDown) {
    Cross cross;
    ui.Selected = &cross.Centre;
    EnterGamepadMode();
    now += 1.0;
    Frame({Axis("Vertical", 0.8f)});
    EXPECT_TRUE(InputHelper::PressedUp());
    EXPECT_FALSE(InputHelper::PressedDown());
    EXPECT_FLOAT_EQ(InputHelper::GetVertSwipe(), 0.8f);
    // The upward move left U selected, which has no neighbours, so the selection is put back by
    // hand.
    ui.Selected = &cross.Centre;
    now += 1.0;
    Frame({Axis("Vertical", -0.8f)});
    EXPECT_TRUE(InputHelper::PressedDown());
    EXPECT_EQ(ui.SelectedName(), "D");
    // A successful horizontal move forgets the vertical swipe.
    ui.Selected = &cross.Centre;
    now += 1.0;
    Frame({Axis("HorizontalSwipe", 1), Axis("Vertical", -0.8f)});
    EXPECT_EQ(ui.SelectedName(), "R");
    EXPECT_FLOAT_EQ(InputHelper::GetVertSwipe(), 0.0f);
    EXPECT_FALSE(InputHelper::PressedDown());
}

// The mended fault: a swipe must not stay readable once gamepad mode ends, or the map camera would
// keep scrolling on the last swipe for ever.
TEST_F(InputHelperTest, SwipesAreClearedWheneverTheNavigationStepDoesNotRun) {
    struct Case {
        const char* Name;
        std::function<void(InputHelperTest&)> End;
    };
    const std::vector<Case> cases = {
        {"a touch ends gamepad mode", [](InputHelperTest& t) { t.Frame({TouchDown()}); }},
        {"a right click ends gamepad mode",
         [](InputHelperTest& t) { t.Frame({InputEvent::Mouse(InputEventType::MouseButtonDown, 1, 1, 1)}); }},
        {"the controller is unplugged", [](InputHelperTest& t) { t.UnplugPad(); t.Frame(); }},
    };
    for (const Case& c : cases) {
        Cross cross;
        ui.Selected = &cross.Centre;
        InputHelper::Reset();
        InputHelper::SetUiSelection(&ui);
        UnplugPad();
        Frame({TouchUp(), InputEvent::Mouse(InputEventType::MouseButtonUp, 1, 1, 1)});
        EnterGamepadMode();
        now += 1.0;
        Frame({Axis("HorizontalSwipe", -1), Axis("Vertical", 1)});
        EXPECT_FLOAT_EQ(InputHelper::GetHorizSwipe(), -1.0f) << c.Name;
        // These steps send no event that centres the stick, so the zeros read below come from the
        // helper and not from the input.
        c.End(*this);
        EXPECT_FALSE(InputHelper::IsUsingGamepad()) << c.Name;
        EXPECT_FLOAT_EQ(InputHelper::GetHorizSwipe(), 0.0f) << c.Name;
        EXPECT_FLOAT_EQ(InputHelper::GetVertSwipe(), 0.0f) << c.Name;
        Frame();
        EXPECT_FLOAT_EQ(InputHelper::GetHorizSwipe(), 0.0f) << c.Name;
        Frame({Axis("HorizontalSwipe", 0), Axis("Vertical", 0)});
    }
}

TEST_F(InputHelperTest, RealPadStickNavigates) {
    Cross cross;
    ui.Selected = &cross.Centre;
    ConnectPad();
    // One raw axis event has to do two jobs within a single update: count as a direction, which
    // switches gamepad mode on, and act as the swipe that moves the selection from C to R.
    Frame({InputEvent::Controller(InputEventType::ControllerAxis, 1, "leftx", 0.9f)});
    EXPECT_TRUE(InputHelper::IsUsingGamepad());
    EXPECT_EQ(ui.SelectedName(), "R");
}

TEST_F(InputHelperTest, AppleTvRemoteIsNeverInUse) { EXPECT_FALSE(InputHelper::UsingAppleTvRemote()); }

TEST_F(InputHelperTest, AccelerometerFilterOfTheLastObject) {
    EXPECT_EQ(InputHelper::Instance(), nullptr);
    {
        InputHelper first;
        InputHelper second;
        // The object constructed last is the one that Instance returns; once both are gone it
        // returns null again.
        EXPECT_EQ(InputHelper::Instance(), &second);
        EXPECT_FLOAT_EQ(second.LowPassFilterFactor, 1.0f / 60.0f);
        second.LowPassValue = Vector3(6, 0, -3);
        // The desktop reports no acceleration: the value decays towards zero by the filter factor.
        const Vector3 v = second.LowPassFilterAccelerometer();
        // With an input of 0 the call keeps 59/60 of the value: 6 becomes 5.9 and -3 becomes
        // -2.95.
        EXPECT_NEAR(v.x, 6.0f * (1.0f - 1.0f / 60.0f), 1e-5f);
        EXPECT_NEAR(v.z, -3.0f * (1.0f - 1.0f / 60.0f), 1e-5f);
    }
    EXPECT_EQ(InputHelper::Instance(), nullptr);
}

}  // namespace
}  // namespace qv
