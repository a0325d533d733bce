/*
 * Runs the game's main loop in one of two forms: headless with a computed clock, or windowed with
 * real time, drawing and screenshots. In both, the game starts first, then a Session loads the
 * input bindings and the script. Each frame then takes input BeginFrame, a script step, input
 * Update and the game's Update, in that order. The script's quit and screenshot requests are
 * stored in the Session until the loop picks them up.
 */
#include "platform/app/AppRunner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/app/Window.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptCommands.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/input/SdlInput.h"

namespace qv {

namespace {

// framesDone counts completed frames, so a limit of 3 lets indices 0, 1 and 2 run. Without a limit
// this is false for good.
bool ShouldStop(const AppOptions& options, long framesDone) {
    return options.Frames.has_value() && framesDone >= *options.Frames;
}

// What one run shares between the headless and the windowed loop: the input system, the script
// and the requests the script makes of the app.
class Session {
public:
    Session(const AppOptions& options, AppGame& game) : _options(options), _game(game) {}
    // The current input points at this object's _input, so it must be cleared before that member
    // is destroyed.
    ~Session() { Input::SetCurrent(nullptr); }

    // Loads bindings and the script. Returns an exit code when the run must not start.
    std::optional<int> Prepare(int width, int height, float dpi) {
        _input.SetBindings(InputBindings::Load(Application::AssetsDir() + "/input.json"));
        _input.SetScreen(width, height, dpi);
        Input::SetCurrent(&_input);
        if (_options.ScriptFile.empty()) return std::nullopt;
        // The callbacks capture this, so the Session must stay at the same address while the
        // script can run. They just record the request; the loop acts on it later in the frame or
        // at its next check.
        ScriptCommandTable table = InputScriptCommands::Table(
            [this](const std::string& file) { _screenshots.push_back(file); }, [this] { _quit = true; });
        // The game's commands must be in the table before Load, which receives it along with the
        // script file.
        _game.RegisterScriptCommands(table);
        ScriptParseResult parsed = InputScript::Load(_options.ScriptFile, table);
        if (!parsed.Ok) {
            std::fprintf(stderr, "quorvane: %s\n", parsed.Error.c_str());
            return parsed.ExitCode();
        }
        _script.emplace(std::move(parsed.Lines), table);
        return std::nullopt;
    }

    InputSystem& Input() { return _input; }

    // Between the frame's events and the game's update.
    void StepScript() {
        if (_script && !_script->Finished()) _script->Step(_input);
    }

    // A failed script ends the run as well; ExitCode then turns the failure into the process's
    // code.
    bool Quit() const { return _quit || _game.QuitRequested() || (_script && _script->Failed()); }

    // Prints the script's error as a side effect, so call it once per run. Both loops call it
    // after game.Stop(), so the game's ScriptFailureExitCode must still work on a stopped game.
    int ExitCode() const {
        if (_script && _script->Failed()) {
            std::fprintf(stderr, "quorvane: %s\n", _script->Error().c_str());
            return _game.ScriptFailureExitCode(_script->ExitCode());
        }
        return 0;
    }

    // Hands over the pending names and leaves the list empty, so each request is handled once.
    std::vector<std::string> TakeScreenshots() { return std::exchange(_screenshots, {}); }

private:
    const AppOptions& _options;
    AppGame& _game;
    InputSystem _input;
    std::optional<ScriptPlayer> _script;
    std::vector<std::string> _screenshots;
    bool _quit = false;
};

int RunHeadless(const AppOptions& options, AppGame& game) {
    std::string error;
    Application::SetHeadless(true);
    Screen::SetSize(options.Width, options.Height);
    Screen::SetDpi(0);
    // A game whose Start fails gets no Stop call; once Start has succeeded, every return below
    // calls Stop first.
    if (!game.Start(options, error)) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 1;
    }
    Session session(options, game);
    if (auto code = session.Prepare(options.Width, options.Height, 0)) {
        game.Stop();
        return *code;
    }
    FrameInfo frame;
    frame.Headless = true;
    frame.Width = options.Width;
    frame.Height = options.Height;
    // At 60 frames per second each step is 1/60 s, however long the frame really takes, so game
    // time doesn't depend on the machine's speed.
    frame.DeltaTime = 1.0 / options.Fps;
    long done = 0;
    while (!ShouldStop(options, done) && !session.Quit()) {
        frame.Index = done;
        session.Input().BeginFrame(static_cast<float>(frame.DeltaTime));
        session.StepScript();
        session.Input().Update();
        game.Update(frame);
        for (const std::string& file : session.TakeScreenshots())
            Log::Warning("screenshot '" + file + "' skipped: a headless run draws nothing");
        frame.Time += frame.DeltaTime;
        ++done;
    }
    game.Stop();
    return session.ExitCode();
}

int RunWindowed(const AppOptions& options, AppGame& game) {
    std::string error;
    // Declared before the session and the SDL input, so the window is destroyed after them on
    // every return.
    std::unique_ptr<Window> window = Window::Open("Quorvane", options.Width, options.Height, error);
    if (!window) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 1;
    }
    Application::SetHeadless(false);
    Screen::SetSize(window->Width(), window->Height());
    Screen::SetDpi(SdlInput::DisplayDpi(0));
    if (!game.Start(options, error)) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 1;
    }
    Session session(options, game);
    if (auto code = session.Prepare(window->Width(), window->Height(), Screen::Dpi())) {
        game.Stop();
        return *code;
    }
    SdlInput sdl(session.Input());

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto previous = start;

    FrameInfo frame;
    long done = 0;
    bool shotTaken = false;
    int code = 0;
    while (!ShouldStop(options, done) && !session.Quit()) {
        const auto now = Clock::now();
        frame.Index = done;
        // The first frame has no predecessor, so its step is 0 and not the time spent since start.
        frame.DeltaTime = done == 0 ? 0.0 : std::chrono::duration<double>(now - previous).count();
        frame.Time = std::chrono::duration<double>(now - start).count();
        previous = now;

        session.Input().BeginFrame(static_cast<float>(frame.DeltaTime));
        WindowEvents events = window->PollEvents([&](const SDL_Event& e) { sdl.Handle(e); });
        // Leaving here skips the script step, the update and the drawing of this frame.
        if (events.CloseRequested) break;
        // OnBack is asked only when Escape was pressed, and the run goes on if it returns false.
        if (events.EscapePressed && game.OnBack()) break;
        // The window can be resized while polling, so the size is read again and passed to Screen
        // and the input before the script and the game use it.
        frame.Width = window->Width();
        frame.Height = window->Height();
        Screen::SetSize(frame.Width, frame.Height);
        session.Input().SetScreen(frame.Width, frame.Height, Screen::Dpi());
        session.StepScript();
        session.Input().Update();

        ClearColour c = game.Background();
        window->Clear(c.R, c.G, c.B, c.A);
        game.Update(frame);

        // Captures come after the game has drawn and before Present, because ReadFrame reads the
        // back buffer. A failed write sets the exit code but doesn't end the run.
        for (const std::string& file : session.TakeScreenshots()) {
            if (!WritePng(file, window->ReadFrame(), error)) {
                std::fprintf(stderr, "quorvane: %s\n", error.c_str());
                code = 1;
            }
        }
        // done is the index of the current frame: with --frames 10, the last one is index 9.
        const bool lastFrame = options.Frames.has_value() && done + 1 == *options.Frames;
        if (!options.ScreenshotFile.empty() && !shotTaken &&
            (done == options.ScreenshotFrame || (options.ScreenshotFrame < 0 && lastFrame))) {
            if (!WritePng(options.ScreenshotFile, window->ReadFrame(), error)) {
                std::fprintf(stderr, "quorvane: %s\n", error.c_str());
                code = 1;
            }
            // Set even if the write failed, so that the loop doesn't try again and the message
            // after it isn't printed on top.
            shotTaken = true;
        }
        window->Present();
        ++done;

        // Without vertical sync (virtual displays) the loop would spin: hold the frame rate the game asks for.
        const int target = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 120;
        // A target of 60 gives 16666 microseconds; a frame that took 4000 then sleeps about 12666.
        // The time spent counts from the top of the frame and includes Present, so when vertical
        // sync has already waited long enough there is no sleep.
        const auto minFrame = std::chrono::microseconds(1000000 / target);
        const auto spent = Clock::now() - now;
        if (spent < minFrame) std::this_thread::sleep_for(minFrame - spent);
    }
    if (!options.ScreenshotFile.empty() && !shotTaken) {
        std::fprintf(stderr, "quorvane: the run ended before frame %ld, no screenshot written\n",
                     options.ScreenshotFrame);
        code = 1;
    }
    // Stop runs while the window, its context and the session still exist; main destroys the game
    // after this function has returned.
    game.Stop();
    const int scriptCode = session.ExitCode();
    // A script failure takes precedence over a screenshot failure, which would otherwise give 1.
    return scriptCode != 0 ? scriptCode : code;
}

}  // namespace

int RunApp(const AppOptions& options, AppGame& game) {
    return options.Headless ? RunHeadless(options, game) : RunWindowed(options, game);
}

}  // namespace qv
