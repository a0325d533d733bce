/*
 * Exercises the file-backed settings store against real folders: when values reach the disk, what
 * survives an interrupted or failed save, and what happens to a file that cannot be used. Most
 * checks open a second FileSettingsStore on the same folder, so the answer comes from the file and
 * not from the first store's memory. LogCapture objects are created before the store under test,
 * so messages logged while it opens are caught as well. Crashes are imitated by writing the files
 * a save would leave behind, and also produced for real by killing a child process.
 */
#include "platform/storage/FileSettingsStore.h"

#include "platform/core/Log.h"
#include "platform/storage/SettingsCodec.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

namespace qv {
namespace {

namespace fs = std::filesystem;

const std::string FILE_NAME = FileSettingsStore::FILE_NAME;
// Built from FILE_NAME, so it has to stay below it: constants in one source file are initialized
// in the order they are defined.
const std::string TEMP_NAME = FILE_NAME + FileSettingsStore::TEMP_SUFFIX;
// Only the start of a name. Files set aside get different names, so the tests search by this
// prefix and then use the full name they find.
const std::string BAD_PREFIX = FILE_NAME + FileSettingsStore::BAD_SUFFIX;

// Compares floats by bit pattern, because == would accept -0.0 for 0.0 and could hide a change of
// the sign bit.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

TEST(FileSettingsStore, FloatsInTheFileCarryAFractionAndStayFloats) {
    TestFolder folder;
    {
        FileSettingsStore store(folder.Path());
        store.SetFloat("whole", 1.0f);
        store.SetFloat("tenth", 0.1f);
        store.SetInt("count", 3);
    }
    // The inner block has closed the store, so this is the final text. Keys come out sorted as
    // count, tenth, whole, which is why the first two are expected with a comma and the last
    // without.
    std::string text = folder.Read(FILE_NAME);
    EXPECT_NE(text.find("\"whole\": 1.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"tenth\": 0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"count\": 3,"), std::string::npos) << text;

    FileSettingsStore store(folder.Path());
    // The written 1.0 must come back as a float, and a float read as an int gives the default,
    // here -7. Had the file said 1, the reopened store would return 1.
    EXPECT_EQ(store.GetInt("whole", -7), -7);
    EXPECT_EQ(Bits(store.GetFloat("whole")), Bits(1.0f));
    EXPECT_EQ(Bits(store.GetFloat("tenth")), Bits(0.1f));
    EXPECT_EQ(store.GetInt("count"), 3);
}

// One way to modify a store, paired with a check that the modification is visible. The check takes
// any store, so it can be run on the one that was changed and on one freshly opened from the file.
struct Change {
    const char* name;
    std::function<void(SettingsStore&)> apply;
    std::function<bool(const SettingsStore&)> seen;
};

// Each entry has to differ from what WriteStartingValues stores, since writing an equal value does
// not make a store dirty. Language therefore goes from English to German, and the deletes act on
// keys that exist.
std::vector<Change> Changes() {
    return {
        {"SetInt", [](SettingsStore& s) { s.SetInt("NoAudio", 1); },
         [](const SettingsStore& s) { return s.GetInt("NoAudio") == 1; }},
        {"SetFloat", [](SettingsStore& s) { s.SetFloat("volume", 0.25f); },
         [](const SettingsStore& s) { return s.GetFloat("volume") == 0.25f; }},
        {"SetString", [](SettingsStore& s) { s.SetString("Language", "German"); },
         [](const SettingsStore& s) { return s.GetString("Language") == "German"; }},
        {"DeleteKey", [](SettingsStore& s) { s.DeleteKey("RiskyTut"); },
         [](const SettingsStore& s) { return !s.HasKey("RiskyTut"); }},
        {"DeleteAll", [](SettingsStore& s) { s.DeleteAll(); },
         [](const SettingsStore& s) { return !s.HasKey("RiskyTut") && !s.HasKey("Language"); }},
    };
}

// Relies on auto-save being on by default: both values are in the file when this returns, without
// a call to Save.
void WriteStartingValues(const TestFolder& folder) {
    FileSettingsStore store(folder.Path());
    store.SetInt("RiskyTut", 1);
    store.SetString("Language", "English");
}

TEST(FileSettingsStore, WithAutoSaveEveryChangeIsOnDiskAtOnce) {
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        TestFolder folder;
        WriteStartingValues(folder);
        FileSettingsStore store(folder.Path());
        EXPECT_TRUE(store.AutoSave());
        change.apply(store);
        EXPECT_FALSE(store.Dirty());
        // The changed store is still open here, so the value must have been written by the setter
        // itself and not on closing.
        EXPECT_TRUE(change.seen(FileSettingsStore(folder.Path())));
    }
}

TEST(FileSettingsStore, WithoutAutoSaveChangesWaitForSave) {
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        TestFolder folder;
        WriteStartingValues(folder);
        // Taken before the change, to prove below that the file stays byte for byte the same until
        // Save is called.
        const std::string before = folder.Read(FILE_NAME);
        FileSettingsStore store(folder.Path(), false);
        change.apply(store);
        EXPECT_TRUE(store.Dirty());
        // Reads from the changed store itself: the new value is visible in memory although the
        // file still holds the old one.
        EXPECT_TRUE(change.seen(store));
        EXPECT_EQ(folder.Read(FILE_NAME), before);
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.Dirty());
        EXPECT_TRUE(change.seen(FileSettingsStore(folder.Path())));
    }
}

TEST(FileSettingsStore, WritingTheValueAlreadyStoredChangesNothing) {
    TestFolder folder;
    WriteStartingValues(folder);
    // Declared outside the block so that it outlives the store and catches the warning logged by
    // the store's destructor.
    LogCapture log;
    {
        FileSettingsStore store(folder.Path(), false);
        store.SetInt("RiskyTut", 1);
        store.SetString("Language", "English");
        // Deleting a key that is not there counts as no change either.
        store.DeleteKey("never stored");
        EXPECT_FALSE(store.Dirty());
        // Same number, other type: a change.
        store.SetFloat("RiskyTut", 1.0f);
        EXPECT_TRUE(store.Dirty());
    }
    // Closing does not save behind the game's back, but says what was dropped.
    EXPECT_TRUE(log.Contains("closed with changes that were never saved", LogLevel::Warning));
    // The default -1 tells the cases apart: the file still holds the int 1, whereas a saved float
    // 1.0 would read as -1 here.
    EXPECT_EQ(FileSettingsStore(folder.Path()).GetInt("RiskyTut", -1), 1);
}

// Each case puts the folder into the state that a crash at the named moment would leave, then
// opens a store on it. Until the rename the old values count, after it the new ones, and a mix is
// never accepted.
TEST(FileSettingsStore, AnInterruptedSaveLeavesTheOldOrTheNewValues) {
    enum class Expect { Old, New, Empty };
    struct Case {
        const char* moment;
        bool oldFileThere;
        // Plays the crash by writing files directly, without going through a store. The text
        // passed in is what the interrupted save was about to write.
        std::function<void(const TestFolder&, const std::string& newText)> crash;
        Expect expect;
    };
    const Case cases[] = {
        {"temp file created, nothing written", true,
         [](const TestFolder& f, const std::string&) { f.Write(TEMP_NAME, ""); }, Expect::Old},
        {"half of the temp file written", true,
         [](const TestFolder& f, const std::string& text) { f.Write(TEMP_NAME, text.substr(0, text.size() / 2)); },
         Expect::Old},
        {"temp file written and flushed, not renamed", true,
         [](const TestFolder& f, const std::string& text) { f.Write(TEMP_NAME, text); }, Expect::Old},
        {"renamed, folder not flushed", true,
         [](const TestFolder& f, const std::string& text) { f.Write(FILE_NAME, text); }, Expect::New},
        {"first save ever, half of the temp file written", false,
         [](const TestFolder& f, const std::string& text) { f.Write(TEMP_NAME, text.substr(0, text.size() / 2)); },
         Expect::Empty},
    };
    // Language and course_0 differ from the old values and Quality exists only here, so a store
    // that mixed both versions would fail at least one check.
    SettingsTable newValues;
    newValues.Set("Language", std::string("French"));
    newValues.Set("course_0", std::string("1|2|3"));
    newValues.Set("Quality", std::string("High"));
    const std::string newText = EncodeSettings(newValues);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        TestFolder folder;
        // The old store closes at the end of this block, before the crash is staged, so it cannot
        // touch the files afterwards.
        if (c.oldFileThere) {
            FileSettingsStore old(folder.Path());
            old.SetString("Language", "English");
            old.SetString("course_0", "1|2");
        }
        c.crash(folder, newText);

        LogCapture log;
        FileSettingsStore store(folder.Path());
        // A leftover temporary file is a normal result of a crash: opening removes it without a
        // warning and without setting anything aside.
        EXPECT_FALSE(log.Contains("settings", LogLevel::Warning));
        EXPECT_FALSE(folder.Exists(TEMP_NAME));
        EXPECT_TRUE(folder.NamesStarting(BAD_PREFIX).empty());
        switch (c.expect) {
            case Expect::Old:
                EXPECT_EQ(store.GetString("Language"), "English");
                EXPECT_EQ(store.GetString("course_0"), "1|2");
                EXPECT_FALSE(store.HasKey("Quality"));
                break;
            case Expect::New:
                EXPECT_EQ(store.GetString("Language"), "French");
                EXPECT_EQ(store.GetString("course_0"), "1|2|3");
                EXPECT_EQ(store.GetString("Quality"), "High");
                break;
            case Expect::Empty:
                EXPECT_FALSE(store.HasKey("Language"));
                EXPECT_FALSE(store.HasKey("course_0"));
                break;
        }
        // The next save goes through as usual.
        store.SetInt("NoAudio", 1);
        // Read through a second store, so the leftovers of the crash must not have blocked the
        // write to disk.
        EXPECT_EQ(FileSettingsStore(folder.Path()).GetInt("NoAudio"), 1);
    }
}

// The text depends on both numbers, so a value from another version or another key shows up.
// Version 3 and key 55 give 20 + 5 = 25 letters 'd' followed by "|3". The number at the end still
// separates versions 26 apart, which share a letter.
std::string KillTestText(int version, int key) {
    return std::string(static_cast<size_t>(20 + key % 50), static_cast<char>('a' + version % 26)) + "|" +
           std::to_string(version);
}

// Big and small versions take turns: 10 keys for version 0, then 40 for odd and 400 for even ones.
// A short file that follows a long one would reveal remains of the longer text.
int KillTestKeyCount(int version) { return version == 0 ? 10 : (version % 2 == 0 ? 400 : 40); }

// Deletes first, because otherwise the keys from 40 up would stay when a version with 40 keys
// follows one with 400. The store must have auto-save off, or each single call would write a
// half-built version to the file.
void WriteKillTestVersion(SettingsStore& store, int version) {
    store.DeleteAll();
    store.SetInt("version", version);
    for (int key = 0; key < KillTestKeyCount(version); ++key)
        store.SetString("key " + std::to_string(key), KillTestText(version, key));
}

// A process killed at any moment of a save, over and over: the file must always hold one whole
// version, never a mix or a torn end.
TEST(FileSettingsStore, AProcessKilledWhileSavingLeavesOneWholeVersion) {
    TestFolder folder;
    {
        // Version 0 is saved before the first fork, so the child always finds a version number to
        // continue from.
        FileSettingsStore store(folder.Path(), false);
        WriteKillTestVersion(store, 0);
        ASSERT_TRUE(store.Save());
    }
    // A fixed seed gives the same list of delays in each run, though the moment a kill lands still
    // depends on the scheduling of the processes.
    std::mt19937 random(7);
    int highestVersion = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        // The child reports each finished save through a pipe, so that every round kills it after at
        // least one save however slow the machine is, and at a random moment of a later one.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            // Keeps the child's log messages out of the test's output.
            LogCapture quiet;
            FileSettingsStore store(folder.Path(), false);
            // Continues from whatever survived the previous round, so the version numbers grow
            // over the rounds and highestVersion can show that saves got through.
            int version = store.GetInt("version") + 1;
            // The loop is far longer than the parent waits. The child is meant to end by the kill
            // and not by running out of saves.
            for (int saves = 0; saves < 100000; ++saves, ++version) {
                WriteKillTestVersion(store, version);
                store.Save();
                const char done = 1;
                if (::write(pipeEnds[1], &done, 1) != 1) break;
            }
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        char done = 0;
        // Blocks until the child has finished its first save. If the child ended early, read would
        // return 0 once the write end is closed, and the round would fail instead of hanging.
        ASSERT_EQ(::read(pipeEnds[0], &done, 1), 1);
        // Waits between 0 and 4999 microseconds, so the kill falls at varying points of the saves
        // that follow.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting also guarantees that the child is gone before the folder is opened below. A
        // child still running could replace the file during the checks.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeEnds[0]);

        LogCapture log;
        FileSettingsStore store(folder.Path(), false);
        EXPECT_FALSE(log.Contains("unusable", LogLevel::Warning));
        EXPECT_FALSE(log.Contains("skipped", LogLevel::Warning));
        EXPECT_TRUE(folder.NamesStarting(BAD_PREFIX).empty());
        // The kill may have left a temporary file behind; opening the store must have cleared it
        // away.
        EXPECT_FALSE(folder.Exists(TEMP_NAME));
        ASSERT_TRUE(store.HasKey("version"));
        int version = store.GetInt("version", -1);
        highestVersion = std::max(highestVersion, version);
        // The stored version number alone determines which keys and texts have to be there, so no
        // record of what the child did is needed.
        int count = KillTestKeyCount(version);
        for (int key = 0; key < count; ++key)
            ASSERT_EQ(store.GetString("key " + std::to_string(key)), KillTestText(version, key)) << version;
        // One key past the end must be missing. For an odd version that is "key 40", which an even
        // version does contain.
        EXPECT_FALSE(store.HasKey("key " + std::to_string(count))) << version;
    }
    // Otherwise the kills all landed before the first save and proved nothing.
    EXPECT_GE(highestVersion, 5);
}

// Opening must move the bad file to another name with its content untouched, log an error that
// names both paths and the reason, and leave a store that works.
TEST(FileSettingsStore, AnUnusableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The binary case passes its length of 7 explicitly, because the text begins with a zero byte
    // and would otherwise end up empty.
    const Case cases[] = {
        {"empty", "", "not JSON"},
        {"cut short", "{\"NoAudio\": 1, \"Language\": \"Eng", "not JSON"},
        {"not UTF-8", "{\"NoAudio\": 1, \"Language\": \"\xff\"}", "not JSON"},
        {"binary", std::string("\x00\x01\x02\x89PNG", 7), "not JSON"},
        {"an array", "[{\"NoAudio\": 1}]", "not a JSON object but array"},
        {"a string", "\"NoAudio\"", "not a JSON object but string"},
        {"a number", "1", "not a JSON object but number"},
        {"a folder", "", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const bool isFolder = std::string(c.name) == "a folder";
        if (isFolder) {
            // The slash binds tighter than the plus, so "/inside" is appended to the finished
            // path. The inner folder makes the obstacle non-empty and lets the test see later that
            // its content moved along.
            fs::create_directories(folder / FILE_NAME + "/inside");
        } else {
            folder.Write(FILE_NAME, c.bytes);
        }

        LogCapture log;
        FileSettingsStore store(folder.Path());
        EXPECT_FALSE(store.HasKey("NoAudio"));
        // Checked before anything is saved: the name must already be free once the store is open.
        EXPECT_FALSE(folder.Exists(FILE_NAME));
        std::vector<std::string> kept = folder.NamesStarting(BAD_PREFIX);
        ASSERT_EQ(kept.size(), 1u);
        if (isFolder) {
            EXPECT_TRUE(fs::is_directory(folder / kept[0] + "/inside"));
        } else {
            EXPECT_EQ(folder.Read(kept[0]), c.bytes);
        }
        EXPECT_TRUE(log.Contains(store.Path(), LogLevel::Error));
        EXPECT_TRUE(log.Contains(kept[0], LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.reason, LogLevel::Error));

        store.SetInt("AimTut", 1);
        EXPECT_TRUE(folder.Exists(FILE_NAME));
        // Saving writes a new file under the normal name and neither touches the one set aside nor
        // adds another.
        EXPECT_EQ(folder.NamesStarting(BAD_PREFIX), kept);
        FileSettingsStore reopened(folder.Path());
        EXPECT_EQ(reopened.GetInt("AimTut"), 1);
        EXPECT_FALSE(reopened.HasKey("NoAudio"));
    }
}

// Opens three broken files in quick succession in one folder. Each must get a name of its own, or
// a later one would replace an earlier one.
TEST(FileSettingsStore, EveryUnusableFileIsKeptUnderItsOwnName) {
    TestFolder folder;
    const std::string versions[] = {"first {", "second {", "third {"};
    for (const std::string& bytes : versions) {
        folder.Write(FILE_NAME, bytes);
        LogCapture quiet;
        FileSettingsStore store(folder.Path());
    }
    std::vector<std::string> kept = folder.NamesStarting(BAD_PREFIX);
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> contents;
    for (const std::string& name : kept) contents.push_back(folder.Read(name));
    // The order of the names need not be the order in which the files were kept. The contents are
    // sorted for the comparison, and the expected list is already in alphabetical order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, std::vector<std::string>(std::begin(versions), std::end(versions)));
}

// The file is valid JSON with one value the store cannot hold. That value is dropped with a
// warning, the others load, and a full copy of the original is set aside before anything is
// rewritten.
TEST(FileSettingsStore, AnUnsupportedValueIsSkippedAndTheOriginalFileKept) {
    // The last two are numbers that do not fit: 2147483648 is one above the largest int, and 1e39
    // is above the largest float, about 3.4e38.
    const char* values[] = {"null", "true", "[1, 2]", "{\"nested\": 1}", "2147483648", "1e39"};
    for (bool autoSave : {true, false}) {
        for (const char* value : values) {
            SCOPED_TRACE(std::string(value) + (autoSave ? " auto-save" : " no auto-save"));
            TestFolder folder;
            const std::string original =
                std::string("{\"Language\": \"English\", \"odd one\": ") + value + ", \"NoAudio\": 1}";
            folder.Write(FILE_NAME, original);

            LogCapture log;
            FileSettingsStore store(folder.Path(), autoSave);
            EXPECT_EQ(store.GetString("Language"), "English");
            EXPECT_EQ(store.GetInt("NoAudio"), 1);
            EXPECT_FALSE(store.HasKey("odd one"));
            EXPECT_TRUE(log.Contains("\"odd one\"", LogLevel::Warning));
            EXPECT_TRUE(log.Contains(store.Path(), LogLevel::Warning));
            EXPECT_FALSE(log.Contains("settings", LogLevel::Error));
            std::vector<std::string> kept = folder.NamesStarting(BAD_PREFIX);
            ASSERT_EQ(kept.size(), 1u);
            // The copy is made in both modes, even without auto-save, where the original itself
            // also stays in place.
            EXPECT_EQ(folder.Read(kept[0]), original);
            EXPECT_FALSE(folder.Exists(TEMP_NAME));

            if (autoSave) {
                // Rewritten without the odd value, so the next start is clean.
                EXPECT_FALSE(store.Dirty());
                LogCapture again;
                FileSettingsStore reopened(folder.Path());
                EXPECT_FALSE(again.Contains("settings", LogLevel::Warning));
                EXPECT_EQ(reopened.GetString("Language"), "English");
                EXPECT_EQ(reopened.GetInt("NoAudio"), 1);
            } else {
                // The loaded values no longer match the file, which still has the odd one, so the
                // store counts as changed before the game sets anything.
                EXPECT_TRUE(store.Dirty());
                EXPECT_EQ(folder.Read(FILE_NAME), original);
            }
        }
    }
}

TEST(FileSettingsStore, WhenTheOriginalCannotBeKeptItIsNeverSavedOver) {
    TestFolder folder;
    const std::string original = "{\"Language\": \"English\", \"odd one\": true}";
    folder.Write(FILE_NAME, original);
    // A folder where the temporary file goes makes every write fail, the copy included.
    fs::create_directories(folder / TEMP_NAME + "/inside");

    LogCapture log;
    // Opening loads the good values, then fails to make the copy. From then on a save would
    // destroy the only record of the odd value, so this store has to refuse to write.
    FileSettingsStore store(folder.Path());
    EXPECT_EQ(store.GetString("Language"), "English");
    EXPECT_TRUE(log.Contains("will not save over it", LogLevel::Error));
    // With the obstacle gone a write could succeed again, so the failing Save below shows the
    // refusal of the store and not a lasting disk error.
    fs::remove_all(folder / TEMP_NAME);

    store.SetInt("NoAudio", 1);
    EXPECT_FALSE(store.Save());
    // The refusal concerns the file only. The new value is still kept in memory and can be read.
    EXPECT_EQ(store.GetInt("NoAudio"), 1);
    EXPECT_EQ(folder.Read(FILE_NAME), original);
}

// Lowers the file size limit of this process so that writes fail as on a full disk.
class FileSizeLimit {
public:
    // Must run before Lift, which puts back what is remembered here.
    void Apply() {
        ::getrlimit(RLIMIT_FSIZE, &_saved);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write returns an error instead and the store can handle it.
        _previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit low = _saved;
        // Lowers only the soft limit. The hard limit stays as it was, so Lift may raise the soft
        // one again without special rights.
        low.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &low);
    }
    void Lift() {
        ::setrlimit(RLIMIT_FSIZE, &_saved);
        ::signal(SIGXFSZ, _previousHandler);
    }

private:
    // Zeroed until Apply fills it in. Lift without an earlier Apply would set a file size limit of
    // zero.
    rlimit _saved{};
    sighandler_t _previousHandler = SIG_DFL;
};

// Each case puts an obstacle in the way, tries to save, removes the obstacle and saves again. The
// failed attempt must keep the values in memory and the store dirty, so that the retry needs no
// new call to a setter.
TEST(FileSettingsStore, AFailedSaveKeepsTheValuesAndTheOldFile) {
    struct Case {
        const char* obstacle;
        std::function<void(const TestFolder&)> place;
        std::function<void(const TestFolder&)> clear;
        // False only where the obstacle itself deletes the folder and the old file with it.
        bool oldFileStays;
    };
    // Shared between the two lambdas of the first case, so that clearing restores the very limits
    // that placing has saved.
    auto sizeLimit = std::make_shared<FileSizeLimit>();
    const Case cases[] = {
        {"the disk is full", [sizeLimit](const TestFolder&) { sizeLimit->Apply(); },
         [sizeLimit](const TestFolder&) { sizeLimit->Lift(); }, true},
        {"a folder has the temporary file's name",
         [](const TestFolder& f) { fs::create_directories(f / TEMP_NAME + "/inside"); },
         [](const TestFolder& f) { fs::remove_all(f / TEMP_NAME); }, true},
        {"the settings file was replaced by a folder",
         [](const TestFolder& f) {
             // The old file is moved away and back again, so its bytes can still be compared after
             // the obstacle is cleared. The folder that takes its place is not empty, so a rename
             // cannot replace it.
             fs::rename(f / FILE_NAME, f / "kept");
             fs::create_directories(f / FILE_NAME + "/inside");
         },
         [](const TestFolder& f) {
             fs::remove_all(f / FILE_NAME);
             fs::rename(f / "kept", f / FILE_NAME);
         },
         true},
        {"the folder is read-only", [](const TestFolder& f) { ::chmod(f.Path().c_str(), 0500); },
         [](const TestFolder& f) { ::chmod(f.Path().c_str(), 0700); }, true},
        {"the folder was removed", [](const TestFolder& f) { fs::remove_all(f.Path()); },
         [](const TestFolder& f) { fs::create_directories(f.Path()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacle);
        // The superuser may write to a folder with mode 0500, so the save would succeed and the
        // case would test nothing.
        if (std::string(c.obstacle) == "the folder is read-only" && ::geteuid() == 0) {
            std::printf("skipped '%s': permissions do not bind the superuser\n", c.obstacle);
            continue;
        }
        TestFolder folder;
        {
            FileSettingsStore old(folder.Path());
            old.SetString("Language", "English");
        }
        const std::string oldBytes = folder.Read(FILE_NAME);
        FileSettingsStore store(folder.Path());
        // Far above the 64 bytes that FileSizeLimit allows, so the write is certain to hit the
        // limit.
        const std::string bigRecord(20000, '7');

        // Nothing but the store runs between placing and clearing the obstacle: with the size limit
        // in place even the test's own output could fail.
        c.place(folder);
        LogCapture log;
        // Auto-save is on, so this call already tries to write and fails. The Save after it is a
        // second attempt, whose result can be checked.
        store.SetString("course_0", bigRecord);
        const bool saved = store.Save();
        const bool dirty = store.Dirty();
        // Must be read before clear, which removes what lies under that name in one case. A folder
        // is not counted, because there it is the obstacle itself and not a leftover of the store.
        const bool tempLeft = folder.Exists(TEMP_NAME) && !fs::is_directory(folder / TEMP_NAME);
        c.clear(folder);

        EXPECT_FALSE(saved);
        EXPECT_TRUE(dirty);
        EXPECT_FALSE(tempLeft);
        EXPECT_TRUE(log.Contains("could not save " + store.Path(), LogLevel::Error));
        EXPECT_EQ(store.GetString("course_0"), bigRecord);
        EXPECT_EQ(store.GetString("Language"), "English");
        if (c.oldFileStays) {
            EXPECT_EQ(folder.Read(FILE_NAME), oldBytes);
        }

        // The same store saves without being told the values again, which proves that it kept them
        // and still knew they were unsaved.
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.Dirty());
        FileSettingsStore reopened(folder.Path());
        EXPECT_EQ(reopened.GetString("course_0"), bigRecord);
        EXPECT_EQ(reopened.GetString("Language"), "English");
    }
}

// A first start has no folder yet. That is not an error, so nothing at all may be logged, and the
// path is known even though nothing exists there.
TEST(FileSettingsStore, AMissingFolderIsAnEmptyStore) {
    TestFolder folder;
    LogCapture log;
    FileSettingsStore store(folder / "not yet");
    EXPECT_FALSE(store.HasKey("Language"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store.Path(), folder / "not yet" + "/" + FILE_NAME);
}

}  // namespace
}  // namespace qv
