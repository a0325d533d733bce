/*
 * Adds three commands to a script table, each built from a Check that vets the arguments and, for
 * the work itself, a Run that is called again with a growing Tick while it reports Running. The
 * drag feeds mouse events to the input system, the wait polls the event log through CountEvents,
 * and load switches the scene. What must last between ticks sits in shared pointers captured by
 * the lambdas. The shared State brings in the log path and carries the timeout back to the caller.
 */
#include "ballplay/BallScriptCommands.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "ballplay/GolfBall.h"
#include "ballplay/PlayerCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptCommandTable.h"
#include "platform/render/Camera.h"

namespace qv {

namespace {

// Accepts the text only if strtod uses it up to the end, so "12px" and an empty argument fail, as
// do "inf" and "nan". On failure `out` keeps its old value.
bool ToNumber(const std::string& text, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Takes whole decimal numbers from 1 up; "0", "-3" and "2.5" are refused and leave `out` as it
// was.
bool ToCount(const std::string& text, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 1) return false;
    out = value;
    return true;
}

// Where the ball shows on the player camera's screen, or false when there is no camera or ball.
bool BallOnScreen(float& x, float& y, std::string& error) {
    PlayerCamera* rig = FindObjectOfType<PlayerCamera>();
    if (rig == nullptr || !rig->CameraObj || !rig->Ball) {
        error = "no player camera with a ball in the scene";
        return false;
    }
    const Vector3 screen = rig->CameraObj->WorldToScreenPoint(rig->Ball->GetTransform()->Position());
    // A point behind the camera still projects to some x and y, so depth has to be tested before
    // they are used.
    if (!(screen.z > 0.0f)) {
        error = "the ball is behind the camera";
        return false;
    }
    x = screen.x;
    y = screen.y;
    return true;
}

// The press point, taken at tick 0 and kept so that later ticks measure from it even if the ball
// or camera moves.
struct Drag {
    float StartX = 0.0f;
    float StartY = 0.0f;
};

}  // namespace

int BallScriptCommands::CountEvents(const std::string& path, const std::string& event, std::streamoff& offset) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return 0;
    file.seekg(offset);
    // The closing quote is part of the key, so "shot" does not match "shotEnd". A line counts only
    // if it starts with exactly this text, with the event as first field and no spaces.
    const std::string key = "{\"event\":\"" + event + "\"";
    int count = 0;
    std::string line;
    while (std::getline(file, line)) {
        if (file.eof()) break;  // a line still being written is read again next time
        // Adds 1 for the newline that getline drops. Binary mode keeps a carriage return in the
        // line, so the sum matches the bytes in the file.
        offset += static_cast<std::streamoff>(line.size()) + 1;
        if (line.rfind(key, 0) == 0) ++count;
    }
    return count;
}

void BallScriptCommands::Register(ScriptCommandTable& table, std::shared_ptr<State> state) {
    // The wait lambda reads the state without a null check, so a missing one is replaced here; its
    // empty log path then makes `wait` fail with a message.
    if (!state) state = std::make_shared<State>();

    ScriptCommand drag;
    drag.Name = "ball-drag";
    drag.Usage = "ball-drag DX DY FRAMES";
    // An empty result means the arguments are accepted; other text says what is wrong with them.
    // The parsed values are dropped, and Run parses them again.
    drag.Check = [](const ScriptArgs& a) -> std::string {
        if (a.size() != 3) return "takes 3 arguments, got " + std::to_string(a.size());
        double v = 0.0;
        if (!ToNumber(a[0], v)) return "\"" + a[0] + "\" is not a number";
        if (!ToNumber(a[1], v)) return "\"" + a[1] + "\" is not a number";
        long frames = 0;
        if (!ToCount(a[2], frames)) return "\"" + a[2] + "\" is not a frame count of 1 or more";
        return "";
    };
    // One record serves all uses of the command; tick 0 of each drag overwrites it.
    auto start = std::make_shared<Drag>();
    drag.Run = [start](ScriptContext& context, const ScriptArgs& a) {
        double dx = 0.0;
        double dy = 0.0;
        long frames = 1;
        ToNumber(a[0], dx);
        ToNumber(a[1], dy);
        ToCount(a[2], frames);
        if (context.Tick == 0) {
            if (!BallOnScreen(start->StartX, start->StartY, context.Error)) return ScriptStatus::Failed;
            // The move comes before the press so that the pointer is already on the ball when the
            // button goes down.
            context.Input.HandleEvent(InputEvent::Mouse(InputEventType::MouseMove, 0, start->StartX, start->StartY));
            context.Input.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonDown, 0, start->StartX, start->StartY));
            return ScriptStatus::Running;
        }
        // With DY -200 over 4 frames, tick 1 is at -50 and tick 4 at -200. Tick 5 releases at that
        // same point, because the share is capped at 1.
        const float share = static_cast<float>(std::min<long>(context.Tick, frames)) / static_cast<float>(frames);
        const float x = start->StartX + static_cast<float>(dx) * share;
        const float y = start->StartY + static_cast<float>(dy) * share;
        if (context.Tick <= frames) {
            context.Input.HandleEvent(InputEvent::Mouse(InputEventType::MouseMove, 0, x, y));
            return ScriptStatus::Running;
        }
        context.Input.HandleEvent(InputEvent::Mouse(InputEventType::MouseButtonUp, 0, x, y));
        return ScriptStatus::Finished;
    };
    table.Register(std::move(drag));

    ScriptCommand wait;
    wait.Name = "wait";
    wait.Usage = "wait EVENT [MAXFRAMES]";
    wait.Check = [](const ScriptArgs& a) -> std::string {
        if (a.empty() || a.size() > 2) return "takes 1 or 2 arguments, got " + std::to_string(a.size());
        long frames = 0;
        if (a.size() == 2 && !ToCount(a[1], frames)) return "\"" + a[1] + "\" is not a frame count of 1 or more";
        return "";
    };
    // The read position in the log, kept between ticks so that each poll reads only new lines.
    auto offset = std::make_shared<std::streamoff>(0);
    wait.Run = [state, offset](ScriptContext& context, const ScriptArgs& a) {
        if (state->EventLogPath.empty()) {
            context.Error = "waiting for an event needs the event log (--log-events FILE)";
            return ScriptStatus::Failed;
        }
        long limit = DEFAULT_WAIT_FRAMES;
        if (a.size() == 2) ToCount(a[1], limit);
        if (context.Tick == 0) {
            // Only what is logged from now on counts.
            std::ifstream file(state->EventLogPath, std::ios::binary | std::ios::ate);
            *offset = file ? static_cast<std::streamoff>(file.tellg()) : 0;
            return ScriptStatus::Running;
        }
        // Looked up before the limit is tested, so an event logged in the last allowed frame still
        // ends the wait with success.
        if (CountEvents(state->EventLogPath, a[0], *offset) > 0) return ScriptStatus::Finished;
        if (context.Tick >= limit) {
            // Set only here, which lets the caller tell a timeout from a wait that failed for lack
            // of a log.
            state->WaitTimedOut = true;
            context.Error = "no \"" + a[0] + "\" event within " + std::to_string(limit) + " frames";
            return ScriptStatus::Failed;
        }
        return ScriptStatus::Running;
    };
    table.Register(std::move(wait));

    ScriptCommand load;
    load.Name = "load";
    load.Usage = "load SCENE";
    load.Check = [](const ScriptArgs& a) -> std::string {
        return a.size() == 1 ? "" : "takes 1 argument, got " + std::to_string(a.size());
    };
    // Finishes in the tick that asks for the scene, without waiting for anything in it.
    load.Run = [](ScriptContext&, const ScriptArgs& a) {
        SceneManager::LoadScene(a[0]);
        return ScriptStatus::Finished;
    };
    table.Register(std::move(load));
}

}  // namespace qv
