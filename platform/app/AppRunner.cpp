#include "platform/app/AppRunner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/app/Window.h"
#include "platform/core/Application.h"

namespace qv {

namespace {

bool ShouldStop(const AppOptions& options, long framesDone) {
    return options.Frames.has_value() && framesDone >= *options.Frames;
}

int RunHeadless(const AppOptions& options, AppGame& game) {
    std::string error;
    Application::SetHeadless(true);
    Screen::SetSize(options.Width, options.Height);
    Screen::SetDpi(0);
    if (!game.Start(options, error)) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 1;
    }
    FrameInfo frame;
    frame.Headless = true;
    frame.Width = options.Width;
    frame.Height = options.Height;
    frame.DeltaTime = 1.0 / options.Fps;
    long done = 0;
    while (!ShouldStop(options, done) && !game.QuitRequested()) {
        frame.Index = done;
        game.Update(frame);
        frame.Time += frame.DeltaTime;
        ++done;
    }
    game.Stop();
    return 0;
}

int RunWindowed(const AppOptions& options, AppGame& game) {
    std::string error;
    std::unique_ptr<Window> window = Window::Open("Quorvane", options.Width, options.Height, error);
    if (!window) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 1;
    }
    Application::SetHeadless(false);
    Screen::SetSize(window->Width(), window->Height());
    if (!game.Start(options, error)) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto previous = start;

    FrameInfo frame;
    long done = 0;
    bool shotTaken = false;
    int code = 0;
    while (!ShouldStop(options, done) && !game.QuitRequested()) {
        WindowEvents events = window->PollEvents();
        if (events.CloseRequested) break;
        if (events.EscapePressed && game.OnBack()) break;

        const auto now = Clock::now();
        frame.Index = done;
        frame.DeltaTime = done == 0 ? 0.0 : std::chrono::duration<double>(now - previous).count();
        frame.Time = std::chrono::duration<double>(now - start).count();
        frame.Width = window->Width();
        frame.Height = window->Height();
        Screen::SetSize(frame.Width, frame.Height);
        previous = now;

        game.Update(frame);
        ClearColour c = game.Background();
        window->Clear(c.R, c.G, c.B, c.A);

        const bool lastFrame = options.Frames.has_value() && done + 1 == *options.Frames;
        if (!options.ScreenshotFile.empty() && !shotTaken &&
            (done == options.ScreenshotFrame || (options.ScreenshotFrame < 0 && lastFrame))) {
            if (!WritePng(options.ScreenshotFile, window->ReadFrame(), error)) {
                std::fprintf(stderr, "quorvane: %s\n", error.c_str());
                code = 1;
            }
            shotTaken = true;
        }
        window->Present();
        ++done;

        // Without vertical sync (virtual displays) the loop would spin: hold the frame rate the game asks for.
        const int target = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 120;
        const auto minFrame = std::chrono::microseconds(1000000 / target);
        const auto spent = Clock::now() - now;
        if (spent < minFrame) std::this_thread::sleep_for(minFrame - spent);
    }
    if (!options.ScreenshotFile.empty() && !shotTaken) {
        std::fprintf(stderr, "quorvane: the run ended before frame %ld, no screenshot written\n",
                     options.ScreenshotFrame);
        code = 1;
    }
    game.Stop();
    return code;
}

}  // namespace

int RunApp(const AppOptions& options, AppGame& game) {
    return options.Headless ? RunHeadless(options, game) : RunWindowed(options, game);
}

}  // namespace qv
