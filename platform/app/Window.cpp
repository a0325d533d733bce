/*
 * Opens an SDL window with an OpenGL context, gathers its events and moves frames to the screen or
 * into an Image. A frame goes through PollEvents, Clear, the caller's drawing, an optional
 * ReadFrame and then Present. Sizes are those of the drawable in pixels, the unit OpenGL works in.
 */
#include "platform/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

namespace qv {

struct Window::Impl {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;
};

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    // No Window exists yet if this fails, so the destructor's matching SDL_QuitSubSystem doesn't
    // run.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL applies these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // The constructor is private, which rules out make_unique. From here on, an early return
    // destroys the partly built window, and the destructor releases what was created.
    std::unique_ptr<Window> window(new Window());
    window->_impl = std::make_unique<Impl>();
    window->_impl->Handle = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                             height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window->_impl->Handle == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->_impl->Context = SDL_GL_CreateContext(window->_impl->Handle);
    if (window->_impl->Context == nullptr) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    return window;
}

Window::~Window() {
    if (_impl) {
        // The context goes before the window it was made for. Either can be null after a failed
        // Open.
        if (_impl->Context != nullptr) SDL_GL_DeleteContext(_impl->Context);
        if (_impl->Handle != nullptr) SDL_DestroyWindow(_impl->Handle);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

WindowEvents Window::PollEvents(const std::function<void(const SDL_Event&)>& sink) {
    WindowEvents events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The sink sees each event first, including the quit and Escape events noted below.
        if (sink) sink(e);
        if (e.type == SDL_QUIT) events.CloseRequested = true;
        // A held key sends repeats, which are ignored, so one press counts once.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && e.key.repeat == 0) events.EscapePressed = true;
    }
    return events;
}

void Window::Clear(float r, float g, float b, float a) {
    // Set on each clear so that drawing follows a resized window.
    glViewport(0, 0, Width(), Height());
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Present() { SDL_GL_SwapWindow(_impl->Handle); }

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->Handle, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->Handle, &w, &h);
    return h;
}

Image Window::ReadFrame() const {
    Image image;
    image.Width = Width();
    image.Height = Height();
    image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height * 4);
    // Rows are packed without padding, as the buffer size above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // After a swap the back buffer's content is undefined, so read the frame before Present.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    // OpenGL's rows run from the bottom; images run from the top.
    const size_t row = static_cast<size_t>(image.Width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends inwards: with 5 rows, 0 with 4 and 1 with 3, while row 2 stays in
    // place.
    for (int y = 0; y < image.Height / 2; ++y) {
        uint8_t* a = image.Pixels.data() + y * row;
        uint8_t* b = image.Pixels.data() + (image.Height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return image;
}

}  // namespace qv
