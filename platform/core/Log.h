#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Debug lines of the game and the engine layer. Everything goes through one sink so that tests can
// capture what was logged and a run can send it where it likes.
namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
inline void Info(std::string_view message) { Write(LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }

// Lines below this level are dropped before they reach the sink.
void SetMinLevel(LogLevel level);
LogLevel MinLevel();

// Replaces the sink; returns the previous one. An empty sink restores the default (standard error).
Sink SetSink(Sink sink);

const char* LevelName(LogLevel level);

}  // namespace Log

// Collects every line logged while it lives (and still passes them to nothing else). For tests.
class LogCapture {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    // True when some line of at least `level` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level = LogLevel::Debug) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
    LogLevel _previousLevel;
};

}  // namespace qv
