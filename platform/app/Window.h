#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/app/Screenshot.h"

union SDL_Event;

namespace qv {

// Everything a desktop window event means to the game loop.
struct WindowEvents {
    bool CloseRequested = false;
    bool EscapePressed = false;
};

// An SDL window with an OpenGL 3.3 core context. Owned by the windowed runner.
class Window {
public:
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains the window's event queue; every event also goes to `sink` when given (the input layer).
    WindowEvents PollEvents(const std::function<void(const SDL_Event&)>& sink = {});
    void Clear(float r, float g, float b, float a);
    void Present();
    int Width() const;
    int Height() const;
    Image ReadFrame() const;

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qv
