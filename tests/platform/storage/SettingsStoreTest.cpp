/*
 * Runs one set of rules against the memory store and the file store, then checks the global store
 * the game uses. Tests write through Current and read through Reopened, which for the file store
 * means closing it and loading the file again. Apart from the first test they call no Save, so
 * they depend on the file store saving each change by itself. The global tests put back a fresh
 * memory store afterwards, because that store is shared by the whole process.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/MemorySettingsStore.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace qv {
namespace {

using namespace std::string_literals;

// The rules every store follows, checked on each kind of store. The file store is reopened before
// reading, so its answers come from the file as well as from memory.
struct MemoryStores {
    std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
    SettingsStore& Current() { return *store; }
    // Memory has nothing to load from, so the same object is returned. A new one would be empty.
    SettingsStore& Reopened() { return *store; }
};

struct FileStores {
    // Has to stand above the store: the store's initializer uses the path, and members are
    // destroyed in reverse order, so the store closes before its folder object goes.
    TestFolder folder;
    std::unique_ptr<SettingsStore> store = std::make_unique<FileSettingsStore>(folder.Path());
    SettingsStore& Current() { return *store; }
    // Ends the life of the previous store, so references from an earlier Current or Reopened must
    // not be used after this call.
    SettingsStore& Reopened() {
        // Closes the old store before the new one opens the file. Assigning directly would create
        // the new one while the old one still exists.
        store.reset();
        store = std::make_unique<FileSettingsStore>(folder.Path());
        return *store;
    }
};

template <typename Stores>
class SettingsStoreRules : public testing::Test {
protected:
    // The tests reach this through this->, because the base class depends on a template parameter
    // and its members are not found by name alone.
    Stores stores;
};

using StoreKinds = testing::Types<MemoryStores, FileStores>;
class StoreKindNames {
public:
    template <typename T>
    static std::string GetName(int) {
        // Gives the two runs readable names in the test output instead of numbers.
        return std::is_same_v<T, MemoryStores> ? "Memory" : "File";
    }
};
TYPED_TEST_SUITE(SettingsStoreRules, StoreKinds, StoreKindNames);

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

TYPED_TEST(SettingsStoreRules, EveryTypeReadsBackAsWritten) {
    SettingsStore& store = this->stores.Current();
    EXPECT_FALSE(store.HasKey("Quality"));
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetInt("one", 1);
    store.SetFloat("third", 1.0f / 3.0f);
    store.SetFloat("whole", 1.0f);
    store.SetFloat("negative zero", -0.0f);
    store.SetString("Quality", "Medium");
    store.SetString("empty", "");
    // Must succeed on both kinds, also when there is nothing left to write.
    EXPECT_TRUE(store.Save());

    SettingsStore& read = this->stores.Reopened();
    EXPECT_EQ(read.GetInt("min"), INT_MIN);
    EXPECT_EQ(read.GetInt("max"), INT_MAX);
    EXPECT_EQ(read.GetInt("one"), 1);
    EXPECT_EQ(Bits(read.GetFloat("third")), Bits(1.0f / 3.0f));
    EXPECT_EQ(Bits(read.GetFloat("whole")), Bits(1.0f));
    EXPECT_EQ(Bits(read.GetFloat("negative zero")), Bits(-0.0f));
    EXPECT_EQ(read.GetString("Quality"), "Medium");
    EXPECT_TRUE(read.HasKey("empty"));
    // An empty string is a stored value, so the default is not used.
    EXPECT_EQ(read.GetString("empty", "absent"), "");
    // A float stays a float: read as an int it is not there.
    EXPECT_EQ(read.GetInt("whole", -7), -7);
    EXPECT_FALSE(read.HasKey("missing"));
    EXPECT_EQ(read.GetInt("missing"), 0);
    EXPECT_EQ(read.GetInt("missing", 5), 5);
    EXPECT_EQ(read.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(read.GetString("missing", "English"), "English");
}

// An int may be read as a float, 7 as 7.0. All other mismatches give the default, and text is
// never parsed: "1.5" stays text even when a float is asked for.
TYPED_TEST(SettingsStoreRules, ReadsOfAnotherTypeGiveTheDefaultExceptIntAsFloat) {
    SettingsStore& store = this->stores.Current();
    store.SetInt("int", 7);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "12");
    store.SetString("number text", "1.5");
    SettingsStore& read = this->stores.Reopened();

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Each row holds the expected answer for all three getters; -1, -1.0 and "default" are the
    // defaults passed in below and mean that the type did not match.
    const Case cases[] = {
        {"int", 7, 7.0f, "default"},
        {"float", -1, 2.5f, "default"},
        {"string", -1, -1.0f, "12"},
        {"number text", -1, -1.0f, "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(read.HasKey(c.key));
        EXPECT_EQ(read.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(read.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(read.GetString(c.key, "default"), c.asString);
    }
}

TYPED_TEST(SettingsStoreRules, SettingAnotherTypeReplacesTheValue) {
    SettingsStore& store = this->stores.Current();
    store.SetInt("Language", 3);
    store.SetString("Language", "English");
    store.SetFloat("Quality", 1.5f);
    store.SetInt("Quality", 2);
    SettingsStore& read = this->stores.Reopened();
    EXPECT_EQ(read.GetInt("Language", -1), -1);
    EXPECT_EQ(read.GetString("Language"), "English");
    EXPECT_EQ(read.GetInt("Quality"), 2);
    // This is the int 2 read as a float. The earlier 1.5 must be gone, as a key holds one value of
    // one type.
    EXPECT_EQ(read.GetFloat("Quality"), 2.0f);
}

TYPED_TEST(SettingsStoreRules, OddKeysAndStringsSurvive) {
    // The text with a zero byte needs the s suffix, which keeps the full length; as a plain
    // literal it would end at "nul".
    const std::string texts[] = {
        "secrets:winter",
        "with spaces  and\ttabs",
        "",
        "a|b;c=d,e",
        "line one\nline two\r\n",
        "\"quoted\" and 'single' and \\backslash\\",
        "{\"looks\": [\"like json\"]}",
        "\u00e9t\u00e9 \u65e5\u672c\u8a9e \U0001F3CC",
        "nul\0inside"s,
        "\x01\x1f control",
        std::string(5000, 'x'),
    };
    SettingsStore& store = this->stores.Current();
    for (size_t i = 0; i < std::size(texts); ++i) {
        // Each text serves as a key and as the value of the key before it: the first key holds the
        // second text, and the last of the eleven wraps around to the first. This also tests the
        // empty string in both roles.
        store.SetString(texts[i], texts[(i + 1) % std::size(texts)]);
        // The prefix gives each int a key of its own, so it does not replace the string stored
        // just above.
        store.SetInt("int " + texts[i], static_cast<int>(i));
    }
    SettingsStore& read = this->stores.Reopened();
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.GetString(texts[i], "absent"), texts[(i + 1) % std::size(texts)]);
        EXPECT_EQ(read.GetInt("int " + texts[i], -1), static_cast<int>(i));
    }
}

TYPED_TEST(SettingsStoreRules, DeleteOneThenAll) {
    SettingsStore& store = this->stores.Current();
    store.SetInt("RiskyTut", 1);
    store.SetInt("AimTut", 1);
    store.SetString("course_0", "1|2|3");
    store.DeleteKey("RiskyTut");
    store.DeleteKey("never set");
    // From here on the new reference is used, since reopening the file store has destroyed the
    // object behind the old one.
    SettingsStore& afterOne = this->stores.Reopened();
    EXPECT_FALSE(afterOne.HasKey("RiskyTut"));
    EXPECT_EQ(afterOne.GetInt("RiskyTut", -1), -1);
    EXPECT_TRUE(afterOne.HasKey("AimTut"));
    EXPECT_EQ(afterOne.GetString("course_0"), "1|2|3");

    afterOne.DeleteAll();
    SettingsStore& afterAll = this->stores.Reopened();
    EXPECT_FALSE(afterAll.HasKey("AimTut"));
    EXPECT_FALSE(afterAll.HasKey("course_0"));
    // The store is still usable after it was emptied.
    afterAll.SetInt("NoAudio", 1);
    EXPECT_EQ(this->stores.Reopened().GetInt("NoAudio"), 1);
}

TYPED_TEST(SettingsStoreRules, ValuesThatCannotBeStoredAreRefusedAndThePreviousValueStays) {
    SettingsStore& store = this->stores.Current();
    store.SetFloat("float", 0.5f);
    store.SetString("string", "kept");
    LogCapture log;
    // Neither NaN nor an infinity can be written as a JSON number, so the setter refuses them at
    // once and 0.5 stays.
    store.SetFloat("float", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("float", std::numeric_limits<float>::infinity());
    store.SetFloat("float", -std::numeric_limits<float>::infinity());
    // The bytes are invalid in three ways: ff and fe never occur in UTF-8, c0 af is a two-byte
    // form of a character that needs one byte, and ed a0 80 encodes a surrogate. The last one sits
    // in the key, so keys are checked like values.
    store.SetString("string", "\xff\xfe not text");
    store.SetString("string", "\xc0\xaf overlong");
    store.SetInt("bad key \xed\xa0\x80", 1);
    // Three floats, two strings and one key: each refused call logs exactly one message.
    EXPECT_EQ(log.Count("not storing key"), 6u);
    EXPECT_TRUE(log.Contains("NaN", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("not UTF-8", LogLevel::Warning));

    SettingsStore& read = this->stores.Reopened();
    EXPECT_EQ(read.GetFloat("float"), 0.5f);
    EXPECT_EQ(read.GetString("string"), "kept");
    EXPECT_FALSE(read.HasKey("bad key \xed\xa0\x80"));
}

// The game's global store.
class GlobalSettings : public testing::Test {
protected:
    // Keeps a store installed by one test from leaking into the next.
    void TearDown() override { SetSettingsStore(nullptr); }
};

TEST_F(GlobalSettings, StartsAsAWorkingMemoryStore) {
    Settings().SetString("Language", "English");
    EXPECT_EQ(Settings().GetString("Language"), "English");
    EXPECT_TRUE(Settings().Save());
    // The cast gives null for any other kind of store, so this pins down the type and not just the
    // behavior.
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&Settings()), nullptr);
}

TEST_F(GlobalSettings, ReturnsTheInstalledStoreAndNullInstallsAFreshMemoryStore) {
    TestFolder folder;
    auto file = std::make_unique<FileSettingsStore>(folder.Path());
    // Taken before the move, which leaves the unique_ptr empty. It serves to check that the very
    // same object is handed out.
    SettingsStore* installed = file.get();
    SetSettingsStore(std::move(file));
    EXPECT_EQ(&Settings(), installed);
    Settings().SetInt("connectionPref", 0);
    // The default 1 differs from the stored 0, so a missing key could not pass. Reading through a
    // second store shows that the global one has already saved.
    EXPECT_EQ(FileSettingsStore(folder.Path()).GetInt("connectionPref", 1), 0);

    SetSettingsStore(nullptr);
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&Settings()), nullptr);
    // The memory store is a new one and takes over nothing from the file store it replaces.
    EXPECT_FALSE(Settings().HasKey("connectionPref"));
}

}  // namespace
}  // namespace qv
