#pragma once

#include <functional>
#include <string>

namespace qv {

// The running application as the game sees it. The runner fills in what it knows at start-up.
class Application {
public:
    using OpenURLHook = std::function<void(const std::string& url)>;

    // Asks the runner to stop after the current frame.
    static void Quit();
    static bool QuitRequested();

    // Frames a second the runner aims for; -1 leaves it to the runner.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Goes through the installed hook (services install one); the URL is recorded either way.
    static void OpenURL(const std::string& url);
    static void SetOpenURLHook(OpenURLHook hook);
    static const std::string& LastOpenedURL();

    // The language of the user's locale (LC_ALL, LC_MESSAGES, then LANG) as a name such as "English",
    // "French" or "ChineseSimplified". The C/POSIX locale or none gives "English"; a language the
    // game has no name for gives "Unknown".
    static std::string SystemLanguage();
    static std::string Platform() { return "desktop"; }

    static bool IsHeadless();
    static void SetHeadless(bool headless);
    static const std::string& DataDir();
    static void SetDataDir(std::string dir);
    static const std::string& AssetsDir();
    static void SetAssetsDir(std::string dir);

    // Back to the start-up state. For engine resets and tests.
    static void Reset();
};

// The drawable area in pixels. The runner keeps it up to date.
class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch; 0 when unknown.
    static float Dpi();
    static bool IsPortrait() { return Height() > Width(); }

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

class SystemInfo {
public:
    // At least 1.
    static int ProcessorCount();
    // A count to report instead of the machine's (tests); 0 or less goes back to the machine's.
    static void SetProcessorCountOverride(int count);
    static std::string DeviceModel() { return "desktop"; }
};

}  // namespace qv
