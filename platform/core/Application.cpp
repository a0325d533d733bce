/*
 * Holds the process-wide settings behind the static methods of Application, Screen and SystemInfo.
 * Application's values live in one struct reached through App(), while the screen size, dots per
 * inch and processor override are plain globals. Most setters only store a value for others to
 * poll, as with the quit request; OpenURL is the one that acts, through its hook or the log.
 * Application::Reset replaces the struct alone, so the screen and processor values outlive it.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

namespace qv {

namespace {

struct AppState {
    bool QuitRequested = false;
    int TargetFrameRate = -1;
    Application::OpenURLHook OpenURL;
    std::string LastURL;
    bool Headless = false;
    std::string DataDir;
    std::string AssetsDir;
};

// Built on first use, so code running during static initialisation can already call it.
AppState& App() {
    static AppState state;
    return state;
}

// The window's default size until the runner says otherwise.
int g_width = 1280;
int g_height = 720;
float g_dpi = 0;
// 0 means no override.
int g_processorOverride = 0;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 may be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "zh_TW.UTF-8" -> language "zh", rest "tw"; "pt-BR" -> "pt", "br"; "de_DE@euro" -> "de", "de".
std::string LanguageName(std::string_view locale) {
    const size_t end = locale.find_first_of(".@");
    std::string_view tag = locale.substr(0, end);
    // The encoding is already cut off, so "C.UTF-8" matches "C" and gives "English" too.
    if (tag.empty() || tag == "C" || tag == "POSIX") return "English";
    const size_t split = tag.find_first_of("_-");
    const std::string language = Lower(tag.substr(0, split));
    const std::string rest = split == std::string_view::npos ? std::string() : Lower(tag.substr(split + 1));

    if (language == "zh") {
        // A prefix test for "hant", since the rest may carry a region as well: "zh_Hant_TW" leaves
        // "hant_tw". Everything else, plain "zh" included, counts as simplified.
        const bool traditional = rest == "tw" || rest == "hk" || rest == "mo" || rest.starts_with("hant");
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static const std::pair<const char*, const char*> NAMES[] = {
        {"en", "English"}, {"fr", "French"},   {"de", "German"},  {"es", "Spanish"},
        {"ja", "Japanese"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"},
        {"ko", "Korean"},  {"nl", "Dutch"},
    };
    for (const auto& [code, name] : NAMES) {
        if (language == code) return name;
    }
    return "Unknown";
}

}  // namespace

void Application::Quit() { App().QuitRequested = true; }
bool Application::QuitRequested() { return App().QuitRequested; }

int Application::TargetFrameRate() { return App().TargetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { App().TargetFrameRate = framesPerSecond; }

void Application::OpenURL(const std::string& url) {
    AppState& app = App();
    // Recorded before the hook runs, so a hook that asks for LastOpenedURL gets this address.
    app.LastURL = url;
    if (app.OpenURL) {
        app.OpenURL(url);
    } else {
        Log::Info("open URL (no opener installed): " + url);
    }
}

void Application::SetOpenURLHook(OpenURLHook hook) { App().OpenURL = std::move(hook); }
const std::string& Application::LastOpenedURL() { return App().LastURL; }

std::string Application::SystemLanguage() {
    // POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG; empty values do not count.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides, even when its language has no name here:
        // LC_ALL=sv_SE with LANG=en_US gives "Unknown".
        if (value != nullptr && *value != '\0') return LanguageName(value);
    }
    return "English";
}

bool Application::IsHeadless() { return App().Headless; }
void Application::SetHeadless(bool headless) { App().Headless = headless; }
const std::string& Application::DataDir() { return App().DataDir; }
void Application::SetDataDir(std::string dir) { App().DataDir = std::move(dir); }
const std::string& Application::AssetsDir() { return App().AssetsDir; }
void Application::SetAssetsDir(std::string dir) { App().AssetsDir = std::move(dir); }

// Assigns over the same object, so references handed out by DataDir, AssetsDir and LastOpenedURL
// stay valid but now read the fresh state. The installed hook is dropped too.
void Application::Reset() { App() = AppState{}; }

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
float Screen::Dpi() { return g_dpi; }

void Screen::SetSize(int width, int height) {
    g_width = std::max(0, width);
    g_height = std::max(0, height);
}

// Written as a test for above zero so that NaN, like a negative value, becomes 0, the mark for
// unknown.
void Screen::SetDpi(float dpi) { g_dpi = dpi > 0 ? dpi : 0.0f; }

int SystemInfo::ProcessorCount() {
    if (g_processorOverride > 0) return g_processorOverride;
    // hardware_concurrency may return 0 when the count cannot be determined.
    return std::max(1u, std::thread::hardware_concurrency());
}

void SystemInfo::SetProcessorCountOverride(int count) { g_processorOverride = std::max(0, count); }

}  // namespace qv
