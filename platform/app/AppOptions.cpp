/*
 * Turns the command-line words into an AppOptions value, or into a text and an exit code when the
 * run should not start. ParseAppOptions walks the words once from left to right; the small parsers
 * below check numbers and sizes strictly, and Fail builds the result for the first bad word.
 * Options may come in any order, and when one is repeated the later value replaces the earlier.
 */
#include "platform/app/AppOptions.h"

#include <charconv>
#include <cstdio>

namespace qv {

namespace {

constexpr const char* kVersion = "0.1.0";

// The whole text must be a number: from_chars stops at the first character it can't use, so
// "60fps" leaves ptr before end and is refused. A leading space or plus sign, or a value too large
// for long, fails too. A minus sign is accepted, so callers check the range themselves.
bool ParseLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "1280x720" splits at index 4 into "1280" and "720". "1280x" fails on its empty second half and
// "1280x720x2" on "720x2". Both sides must lie in 1 to 16384, which also keeps the casts to int in
// range; w and h are written only when both pass.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long lw = 0, lh = 0;
    if (!ParseLong(text.substr(0, x), lw) || !ParseLong(text.substr(x + 1), lh)) return false;
    if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// Exit code 2 marks a bad command line, and being non-zero it makes main print the text to stderr.
// The options parsed so far are dropped.
AppOptionsResult Fail(const std::string& message) {
    AppOptionsResult r;
    r.Exit = true;
    r.ExitCode = 2;
    r.Output = "quorvane: " + message + "\nTry 'quorvane --help'.\n";
    return r;
}

}  // namespace

std::string AppUsage() {
    return "Usage: quorvane [options]\n"
           "\n"
           "A 3D mini-golf game.\n"
           "\n"
           "Options:\n"
           "  --headless              run without window, OpenGL or audio, on a fixed frame time\n"
           "  --frames N              stop after N frames and exit 0\n"
           "  --size WxH              screen size in pixels (default 1280x720)\n"
           "  --fps N                 frame rate of the headless clock (default 60)\n"
           "  --data-dir DIR          where settings and progress live\n"
           "                          (default $XDG_DATA_HOME/quorvane or ~/.local/share/quorvane)\n"
           "  --screenshot FILE       write a PNG of a frame (windowed)\n"
           "  --screenshot-frame N    the frame to capture (default: the last one)\n"
           "  --script FILE           play timed input and commands from FILE\n"
           "  --log-events FILE       write game events as JSON lines to FILE\n"
           "  --scene NAME            start in the named scene\n"
           "  --help                  show this text\n"
           "  --version               show the version\n";
}

AppOptionsResult ParseAppOptions(const std::vector<std::string>& args) {
    AppOptionsResult result;
    AppOptions& o = result.Options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the option's value and moves i past it, so the loop doesn't read
        // it as an option. The word is taken as it stands, even if it starts with dashes. At the
        // end of the list it returns false and leaves i alone.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // ExitCode keeps its default of 0, so the text goes to stdout. Words after this one
            // are not looked at, but a bad word before it has already failed.
            result.Exit = true;
            result.Output = AppUsage();
            return result;
        } else if (a == "--version") {
            result.Exit = true;
            result.Output = std::string("quorvane ") + kVersion + "\n";
            return result;
        } else if (a == "--headless") {
            o.Headless = true;
        } else if (a == "--frames") {
            long n = 0;
            // Zero is valid: the main loop then ends before its first frame.
            if (!value(v) || !ParseLong(v, n) || n < 0) return Fail("--frames needs a whole number >= 0");
            o.Frames = n;
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, o.Width, o.Height)) return Fail("--size needs WIDTHxHEIGHT, e.g. 1280x720");
            o.SizeGiven = true;
        } else if (a == "--fps") {
            long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 1 || n > 1000) return Fail("--fps needs a whole number from 1 to 1000");
            o.Fps = static_cast<int>(n);
        } else if (a == "--data-dir") {
            // An empty folder is refused because an empty DataDir already means the default one.
            if (!value(o.DataDir) || o.DataDir.empty()) return Fail("--data-dir needs a folder");
        } else if (a == "--screenshot") {
            if (!value(o.ScreenshotFile) || o.ScreenshotFile.empty()) return Fail("--screenshot needs a file name");
        } else if (a == "--screenshot-frame") {
            long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 0) return Fail("--screenshot-frame needs a whole number >= 0");
            o.ScreenshotFrame = n;
        } else if (a == "--script") {
            if (!value(o.ScriptFile) || o.ScriptFile.empty()) return Fail("--script needs a file");
        } else if (a == "--log-events") {
            if (!value(o.LogEventsFile) || o.LogEventsFile.empty()) return Fail("--log-events needs a file");
        } else if (a == "--scene") {
            if (!value(o.SceneName) || o.SceneName.empty()) return Fail("--scene needs a scene name");
        } else {
            return Fail("unknown option '" + a + "'");
        }
    }
    return result;
}

}  // namespace qv
