#pragma once

#include <string>
#include <string_view>

#include "platform/math/Vector3.h"

namespace qv {

// The game's event log: one JSON object per line, each with the "event" name first, then its own
// fields, then "frame" (the engine's frame count) and "time" (real seconds since start-up), for
// scripted runs to check what happened. Writes nothing until opened (`--log-events FILE`).
class EventLog {
public:
    // One line under construction: EventLog::Write(EventLog::Entry("stroke").Int("strokes", 3)).
    class Entry {
    public:
        explicit Entry(std::string_view event);
        Entry& Int(std::string_view name, long long value);
        Entry& Number(std::string_view name, double value);  // null when not finite
        Entry& Bool(std::string_view name, bool value);
        Entry& String(std::string_view name, std::string_view value);
        Entry& Vector(std::string_view name, Vector3 value);
        Entry& Null(std::string_view name);

        const std::string& Text() const { return _text; }

    private:
        void Key(std::string_view name);
        std::string _text;
    };

    // Starts a new file (an existing one is replaced). False, with a logged reason, when it cannot
    // be written; the log then stays closed.
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();
    // Adds "frame" and "time" and writes the line at once, so that it survives a crash.
    static void Write(const Entry& entry);

    // JSON text of a string, quotes included.
    static std::string Quote(std::string_view text);
    // Shortest text that reads back as the same number; null when not finite.
    static std::string FormatNumber(double value);
    static std::string FormatFloat(float value);
};

}  // namespace qv
