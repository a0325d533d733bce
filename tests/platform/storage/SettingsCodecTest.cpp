/*
 * Checks the translation between a SettingsTable and its JSON text, without touching the disk.
 * Encoding must keep ints and floats apart in the text, since decoding has only the spelling of a
 * number to tell them by. Decoding has two levels of failure: text that is not a JSON object is
 * unreadable as a whole and gives an empty table, while a single unsupported value is skipped with
 * a reason and the rest is kept.
 */
#include "platform/storage/SettingsCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace qv {
namespace {

// The bits are compared because == treats -0.0 and 0.0 as equal, and a lost sign would go
// unnoticed.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// The number text the encoder wrote for the single key "v".
std::string NumberText(const std::string& encoded) {
    size_t colon = encoded.find("\"v\": ");
    EXPECT_NE(colon, std::string::npos) << encoded;
    // Skips the five characters of "v": with its quotes, colon and space. In a text where the line
    // reads "v": 1.0 the number starts right there and runs to the line break, a comma or the
    // closing brace, which gives 1.0.
    size_t start = colon + 5;
    size_t end = encoded.find_first_of("\n,}", start);
    return encoded.substr(start, end - start);
}

TEST(SettingsCodec, FloatsAreWrittenShortWithAFractionOrExponentAndReadBackBitForBit) {
    struct Case {
        float value;
        const char* text;
    };
    // Covers both signs of zero, the largest and smallest values and both notations: 1e7 is
    // written out, 1e20 with an exponent. The digits are just enough to get the same float back,
    // so 0.1f is 0.1, and 1e-45 is enough for the smallest value, which is nearer to 1.4e-45.
    const Case cases[] = {
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {0.3f, "0.3"},
        {16777216.0f, "16777216.0"},
        {1e7f, "10000000.0"},
        {1e20f, "1e+20"},
        {FLT_MAX, "3.4028235e+38"},
        {-FLT_MAX, "-3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SettingsTable table;
        ASSERT_TRUE(table.Set("v", c.value));
        std::string encoded = EncodeSettings(table);
        EXPECT_EQ(NumberText(encoded), c.text);

        DecodedSettings decoded = DecodeSettings(encoded);
        ASSERT_TRUE(decoded.Readable) << decoded.Error;
        EXPECT_TRUE(decoded.Skipped.empty());
        // Checks the type before the value: a whole number such as 1.0 must not come back as an
        // int.
        ASSERT_TRUE(std::holds_alternative<float>(decoded.Table.All().at("v")));
        EXPECT_EQ(Bits(std::get<float>(decoded.Table.All().at("v"))), Bits(c.value));
    }
}

TEST(SettingsCodec, EveryFiniteFloatSurvivesARoundTrip) {
    std::mt19937 random(20261230);
    SettingsTable table;
    std::vector<float> values;
    while (values.size() < 20000) {
        // Turns 32 random bits directly into a float, which reaches tiny, huge and negative values
        // alike. Choosing numbers from a range would hardly ever produce the very small ones.
        float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // NaN and the infinities have no form in JSON, so only finite values are tried. The loop
        // runs until 20000 of them are collected.
        if (!std::isfinite(value)) continue;
        values.push_back(value);
        // The value was just added, so its index is the size minus one. The loop below builds the
        // same keys to find each value again.
        table.Set("f" + std::to_string(values.size() - 1), value);
    }
    DecodedSettings decoded = DecodeSettings(EncodeSettings(table));
    ASSERT_TRUE(decoded.Readable) << decoded.Error;
    // Equal sizes show that nothing was skipped or merged before the values are compared one by
    // one.
    ASSERT_EQ(decoded.Table.Size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const SettingValue& read = decoded.Table.All().at("f" + std::to_string(i));
        ASSERT_TRUE(std::holds_alternative<float>(read)) << i;
        ASSERT_EQ(Bits(std::get<float>(read)), Bits(values[i])) << values[i];
    }
}

TEST(SettingsCodec, IntsAreWrittenAsPlainIntegers) {
    const int cases[] = {0, 1, -1, 1000000, INT_MAX, INT_MIN};
    for (int value : cases) {
        SCOPED_TRACE(value);
        SettingsTable table;
        table.Set("v", value);
        std::string encoded = EncodeSettings(table);
        // The text has no fraction and no exponent, even for 1000000, because either would turn
        // the value into a float on reading.
        EXPECT_EQ(NumberText(encoded), std::to_string(value));
        DecodedSettings decoded = DecodeSettings(encoded);
        ASSERT_TRUE(std::holds_alternative<int>(decoded.Table.All().at("v")));
        EXPECT_EQ(std::get<int>(decoded.Table.All().at("v")), value);
    }
}

TEST(SettingsCodec, WritesOneJsonObjectOfTheValues) {
    SettingsTable table;
    table.Set("NoAudio", 1);
    table.Set("Language", std::string("English"));
    table.Set("volume", 0.5f);
    // The keys are added out of order and written sorted by their characters, with capitals before
    // small letters. The same values therefore always give the same text.
    EXPECT_EQ(EncodeSettings(table), "{\n  \"Language\": \"English\",\n  \"NoAudio\": 1,\n  \"volume\": 0.5\n}\n");
    EXPECT_EQ(EncodeSettings(SettingsTable()), "{}\n");
}

// The first six texts break the JSON syntax or its encoding: NaN is no JSON number, the byte ff
// never occurs in UTF-8, and nothing may follow the closing brace. The last four are valid JSON of
// the wrong kind.
TEST(SettingsCodec, TextThatIsNoSettingsObjectIsUnreadable) {
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"NoAudio\": 1", "not JSON"},
        {"NoAudio=1", "not JSON"},
        {"{\"a\": NaN}", "not JSON"},
        {"{\"a\": \"\xff\"}", "not JSON"},
        {"{\"a\": 1} trailing", "not JSON"},
        {"[1, 2]", "not a JSON object but array"},
        {"\"text\"", "not a JSON object but string"},
        {"42", "not a JSON object but number"},
        {"null", "not a JSON object but null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DecodedSettings decoded = DecodeSettings(c.text);
        EXPECT_FALSE(decoded.Readable);
        EXPECT_NE(decoded.Error.find(c.reason), std::string::npos) << decoded.Error;
        // Even the text cut off after a complete pair must not deliver that pair.
        EXPECT_EQ(decoded.Table.Size(), 0u);
    }
}

TEST(SettingsCodec, AnUnsupportedValueIsSkippedAndTheOthersKept) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The integers lie just outside the int range. 18446744073709551615 is the largest unsigned
    // 64-bit number and does not fit a signed one, so it must not wrap to -1. Both floats would
    // fit a double but not a float.
    const Case cases[] = {
        {"null", "type null"},
        {"true", "type boolean"},
        {"[1]", "type array"},
        {"{\"n\": 1}", "type object"},
        {"2147483648", "out of range"},
        {"-2147483649", "out of range"},
        {"18446744073709551615", "out of range"},
        {"1e39", "out of the float range"},
        {"-1e300", "out of the float range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The odd value stands between two good ones, which shows that reading goes on after it.
        DecodedSettings decoded =
            DecodeSettings(std::string("{\"before\": 1, \"odd key\": ") + c.json + ", \"text\": \"kept\"}");
        ASSERT_TRUE(decoded.Readable) << decoded.Error;
        ASSERT_EQ(decoded.Skipped.size(), 1u);
        EXPECT_NE(decoded.Skipped[0].find("\"odd key\""), std::string::npos) << decoded.Skipped[0];
        EXPECT_NE(decoded.Skipped[0].find(c.reason), std::string::npos) << decoded.Skipped[0];
        EXPECT_FALSE(decoded.Table.HasKey("odd key"));
        EXPECT_EQ(decoded.Table.GetInt("before", 0), 1);
        EXPECT_EQ(decoded.Table.GetString("text", ""), "kept");
    }
}

// The text 3.4028235e+38 is a little above the exact value of FLT_MAX and only becomes FLT_MAX
// when rounded to a float. A range check on the unrounded number would refuse a value that the
// encoder itself writes.
TEST(SettingsCodec, NumbersAtTheEdgesOfTheRangesAreKept) {
    DecodedSettings decoded = DecodeSettings(
        "{\"max\": 2147483647, \"min\": -2147483648, \"big\": 3.4028235e+38, \"tiny\": 1e-60, \"exp\": 1e3}");
    ASSERT_TRUE(decoded.Readable) << decoded.Error;
    EXPECT_TRUE(decoded.Skipped.empty());
    EXPECT_EQ(decoded.Table.GetInt("max", 0), INT_MAX);
    EXPECT_EQ(decoded.Table.GetInt("min", 0), INT_MIN);
    EXPECT_EQ(decoded.Table.GetFloat("big", 0), FLT_MAX);
    // Too small for a float, so it becomes zero and is not skipped. The default of 1 shows that
    // the zero was really stored.
    EXPECT_EQ(decoded.Table.GetFloat("tiny", 1), 0.0f);
    // An exponent makes a float even without a fraction.
    EXPECT_EQ(decoded.Table.GetInt("exp", -1), -1);
    EXPECT_EQ(decoded.Table.GetFloat("exp", -1), 1000.0f);
}

}  // namespace
}  // namespace qv
