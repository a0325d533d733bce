/*
 * Builds JSON lines piece by piece and appends them to one process-wide file. An entry begins as
 * an open object holding the event name, its chained calls append comma-led fields, and Write adds
 * the frame and time, closes the brace and flushes. Text goes through Quote and floating-point
 * values through the two formatters, so control characters, quotes and non-finite values cannot
 * break a line. While no file is open Write returns early, so callers can log unconditionally.
 */
#include "gameflow/EventLog.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace qv {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file != nullptr) std::fclose(file);
    }
};

// The static sits inside the function, so it is built on first use; as an owning pointer, it also
// closes a file that is still open at normal exit.
std::unique_ptr<std::FILE, FileCloser>& File() {
    static std::unique_ptr<std::FILE, FileCloser> file;
    return file;
}

}  // namespace

std::string EventLog::Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where plain char is signed, UTF-8 bytes from 0x80 up are negative and would pass the <
        // 0x20 test below; the unsigned copy lets them through unchanged.
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string EventLog::FormatNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    // With no format given, to_chars picks the shortest round-trip text and ignores the locale. It
    // writes no terminator, so the string is built up to the returned end.
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return "null";
    return std::string(text, end);
}

std::string EventLog::FormatFloat(float value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return "null";
    return std::string(text, end);
}

// The brace is left open for Write to close, so Text() alone is not a complete JSON object.
EventLog::Entry::Entry(std::string_view event) { _text = "{\"event\":" + Quote(event); }

// The leading comma needs no first-field check, because the constructor has already written
// "event". Repeated names are not detected.
void EventLog::Entry::Key(std::string_view name) { _text += "," + Quote(name) + ":"; }

EventLog::Entry& EventLog::Entry::Int(std::string_view name, long long value) {
    Key(name);
    _text += std::to_string(value);
    return *this;
}

EventLog::Entry& EventLog::Entry::Number(std::string_view name, double value) {
    Key(name);
    _text += FormatNumber(value);
    return *this;
}

EventLog::Entry& EventLog::Entry::Bool(std::string_view name, bool value) {
    Key(name);
    _text += value ? "true" : "false";
    return *this;
}

EventLog::Entry& EventLog::Entry::String(std::string_view name, std::string_view value) {
    Key(name);
    _text += Quote(value);
    return *this;
}

EventLog::Entry& EventLog::Entry::Vector(std::string_view name, Vector3 value) {
    Key(name);
    _text += "[" + FormatFloat(value.x) + "," + FormatFloat(value.y) + "," + FormatFloat(value.z) + "]";
    return *this;
}

EventLog::Entry& EventLog::Entry::Null(std::string_view name) {
    Key(name);
    _text += "null";
    return *this;
}

bool EventLog::Open(const std::string& path) {
    // Closing first means a failed open leaves the log closed instead of going on in the previous
    // file.
    Close();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        Log::Error("Event log: cannot write " + path + "; no events are logged");
        return false;
    }
    File().reset(file);
    return true;
}

void EventLog::Close() { File().reset(); }

bool EventLog::IsOpen() { return File() != nullptr; }

void EventLog::Write(const Entry& entry) {
    std::FILE* file = File().get();
    if (file == nullptr) return;
    const std::string line = entry.Text() + ",\"frame\":" + std::to_string(Time::FrameCount()) +
                             ",\"time\":" + FormatFloat(Time::RealtimeSinceStartup()) + "}\n";
    // A short write or failed flush closes the file, so the error is reported once and later calls
    // return at the null check.
    if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fflush(file) != 0) {
        Log::Error("Event log: a write failed; logging stops");
        Close();
    }
}

}  // namespace qv
