/*
 * Checks the process-wide state behind the static functions of Application, Screen and SystemInfo.
 * The language tests change the environment and ask for the language straight afterwards, so the
 * answer has to follow the environment as it is at each call. That state outlives a single test,
 * so the other Application tests call Reset before their first check and after their last change,
 * while the Screen and SystemInfo tests set values back by hand. LocaleEnv does the same for the
 * environment.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

// Sets the locale variables for one test and puts the old values back.
class LocaleEnv {
public:
    // Leaves each variable unset, so a test starts with no locale whatever the machine uses. The
    // value is copied into a string before unsetenv, because the pointer from getenv may not
    // survive a change to the environment. An empty optional keeps "was not set" apart from "was
    // set to an empty string".
    LocaleEnv() {
        for (const char* name : NAMES) {
            const char* v = std::getenv(name);
            _saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~LocaleEnv() {
        // The constructor pushed one entry per name in this same order, so the index fits both
        // lists.
        for (size_t i = 0; i < std::size(NAMES); ++i) {
            if (_saved[i]) {
                setenv(NAMES[i], _saved[i]->c_str(), 1);
            } else {
                unsetenv(NAMES[i]);
            }
        }
    }
    // A copy would restore the environment a second time, possibly over later changes.
    LocaleEnv(const LocaleEnv&) = delete;
    LocaleEnv& operator=(const LocaleEnv&) = delete;

    static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::optional<std::string>> _saved;
};

// The region matters only for Chinese here: zh_TW and zh_HK give the traditional form, zh_CN and a
// bare zh the simplified one. Encoding and modifier suffixes are ignored, a hyphen works like an
// underscore, and "FR_fr" shows that case does not count. A language outside the supported set,
// such as sv, gives "Unknown" and not English.
TEST(Application, SystemLanguageFromTheLocale) {
    struct Case {
        const char* Lang;
        const char* Expected;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "French"},     {"en_GB.UTF-8", "English"},   {"de_DE@euro", "German"},
        {"es_ES", "Spanish"},          {"ja_JP.UTF-8", "Japanese"},  {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"}, {"zh", "ChineseSimplified"},
        {"it_IT", "Italian"},          {"pt_BR.UTF-8", "Portuguese"}, {"pt-PT", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"},   {"ko_KR.UTF-8", "Korean"},    {"nl_NL", "Dutch"},
        {"C", "English"},              {"POSIX", "English"},         {"C.UTF-8", "English"},
        {"sv_SE.UTF-8", "Unknown"},    {"FR_fr", "French"},
    };
    LocaleEnv env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lang);
        setenv("LANG", c.Lang, 1);
        EXPECT_EQ(Application::SystemLanguage(), c.Expected);
    }
}

// Weaker variables keep their values while a stronger one is added, so each new answer proves an
// override: LANG gives German, LC_MESSAGES then wins with Italian, and LC_ALL with Japanese.
TEST(Application, LocaleVariablesOverrideInPosixOrder) {
    LocaleEnv env;
    EXPECT_EQ(Application::SystemLanguage(), "English") << "no locale at all";
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_MESSAGES", "", 1);
    EXPECT_EQ(Application::SystemLanguage(), "German") << "empty values do not count";
    setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    EXPECT_EQ(Application::SystemLanguage(), "Italian");
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Application::SystemLanguage(), "Japanese");
}

TEST(Application, OpenURLGoesThroughTheHookAndIsRecorded) {
    Application::Reset();
    {
        // With no hook set, the URL must still show up in the log. The inner block ends the
        // capture before the hook is tried.
        LogCapture capture;
        Application::OpenURL("https://example.org/a");
        EXPECT_EQ(Application::LastOpenedURL(), "https://example.org/a");
        EXPECT_TRUE(capture.Contains("https://example.org/a"));
    }
    std::vector<std::string> opened;
    // The hook refers to the local vector, so it has to be removed by Reset before the vector goes
    // out of scope.
    Application::SetOpenURLHook([&](const std::string& url) { opened.push_back(url); });
    Application::OpenURL("https://example.org/b");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/b"}));
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.org/b");
    Application::Reset();
    Application::OpenURL("https://example.org/c");
    EXPECT_EQ(opened.size(), 1u) << "reset removes the hook";
    Application::Reset();
}

TEST(Application, StoredSettings) {
    Application::Reset();
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    // -1 is what reads back after Reset while no rate has been set.
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Application::Platform(), "desktop");
    EXPECT_FALSE(Application::IsHeadless());
    Application::SetHeadless(true);
    EXPECT_TRUE(Application::IsHeadless());
    Application::SetDataDir("/tmp/qv-data");
    Application::SetAssetsDir("/tmp/qv-assets");
    EXPECT_EQ(Application::DataDir(), "/tmp/qv-data");
    EXPECT_EQ(Application::AssetsDir(), "/tmp/qv-assets");
    Application::Reset();
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_FALSE(Application::IsHeadless());
    EXPECT_TRUE(Application::DataDir().empty());
}

TEST(Screen, SizeDpiAndOrientation) {
    struct Case {
        int Width, Height;
        bool Portrait;
    };
    // The square case fixes the boundary: 800 by 800 is not portrait, so the height must be
    // strictly greater than the width.
    for (const Case c : {Case{1280, 720, false}, Case{720, 1280, true}, Case{800, 800, false}}) {
        Screen::SetSize(c.Width, c.Height);
        EXPECT_EQ(Screen::Width(), c.Width);
        EXPECT_EQ(Screen::Height(), c.Height);
        EXPECT_EQ(Screen::IsPortrait(), c.Portrait);
    }
    Screen::SetDpi(96.0f);
    EXPECT_EQ(Screen::Dpi(), 96.0f);
    Screen::SetDpi(-3.0f);
    EXPECT_EQ(Screen::Dpi(), 0.0f) << "unknown";
    // Nothing resets Screen between tests, so a landscape size is left behind for whatever runs
    // next.
    Screen::SetSize(1280, 720);
}

TEST(SystemInfo, ProcessorCount) {
    EXPECT_GE(SystemInfo::ProcessorCount(), 1);
    SystemInfo::SetProcessorCountOverride(1);
    EXPECT_EQ(SystemInfo::ProcessorCount(), 1);
    SystemInfo::SetProcessorCountOverride(6);
    EXPECT_EQ(SystemInfo::ProcessorCount(), 6);
    // Zero ends the override and is not taken as a count, so the result is at least 1 again.
    SystemInfo::SetProcessorCountOverride(0);
    EXPECT_GE(SystemInfo::ProcessorCount(), 1);
    EXPECT_EQ(SystemInfo::DeviceModel(), "desktop");
}

}  // namespace
}  // namespace qv
