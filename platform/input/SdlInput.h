#pragma once

#include <memory>

union SDL_Event;

namespace qv {

class InputSystem;
struct InputEvent;

// Turns SDL's device events into the input system's events: keys by name, pixel positions with y up,
// controllers opened as they connect. Only the windowed app uses it; game code never sees SDL.
class SdlInput {
public:
    // The video and game-controller subsystems are the app's to initialise.
    explicit SdlInput(InputSystem& system);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds one SDL event to the system; false when it was no input event.
    bool Handle(const SDL_Event& event);

    // The pure part of Handle, for events that need no device (keys, mouse, touches, controller
    // buttons and axes), against a window of the given size. False when there is nothing to feed.
    static bool Translate(const SDL_Event& event, int windowWidth, int windowHeight, InputEvent& out);

    // Dots per inch of a display, 0 when SDL cannot tell.
    static float DisplayDpi(int displayIndex);
    static bool HasTouchScreen();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qv
