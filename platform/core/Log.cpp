/*
 * Filters log lines by a minimum level and passes the rest to a single replaceable sink. Both
 * settings are function-local statics, built on first use, so logging works even during static
 * initialization. LogCapture swaps them for its lifetime.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace qv {

namespace {

void DefaultSink(LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

LogLevel& CurrentMinLevel() {
    static LogLevel level = LogLevel::Debug;
    return level;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    if (level < CurrentMinLevel()) return;
    CurrentSink()(level, message);
}

void SetMinLevel(LogLevel level) { CurrentMinLevel() = level; }

LogLevel MinLevel() { return CurrentMinLevel(); }

Sink SetSink(Sink sink) {
    // Moving out leaves the stored sink unspecified, so it is assigned again at once.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace Log

LogCapture::LogCapture() : _previousLevel(Log::MinLevel()) {
    Log::SetMinLevel(LogLevel::Debug);
    // The sink keeps `this`, so the capture must stay at its address.
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

// Nested captures must end in reverse order, since each restores what it found.
LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
    Log::SetMinLevel(_previousLevel);
}

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (const Line& line : _lines)
        if (line.Level >= level && line.Text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
size_t LogCapture::Count(std::string_view fragment) const {
    size_t n = 0;
    for (const Line& line : _lines)
        if (line.Text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace qv
