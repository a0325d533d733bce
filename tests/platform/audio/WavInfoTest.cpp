/*
 * Checks that the WAV reader takes format and length from the file's chunks, and that it refuses
 * other input with a reason and the file's path. Good files come from WriteWav; the damaged ones
 * are made by changing their bytes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "AudioTestSupport.h"
#include "platform/audio/WavInfo.h"

namespace qv::audiotest {
namespace {

TEST(WavInfoTest, ReadsFormatAndLength) {
    const std::string dir = TempDir("wavinfo");
    struct Case {
        float Seconds;
        int Rate;
        int Channels;
    };
    // The stereo case shows that length counts frames, not single samples: 0.2 s at 44100 is 8820
    // frames but 17640 samples, which would read as 0.4 s if the channels were ignored.
    for (const Case& c : {Case{0.5f, 22050, 1}, Case{1.25f, 44100, 1}, Case{0.2f, 44100, 2}}) {
        const std::string file = dir + "/clip.wav";
        ASSERT_TRUE(WriteWav(file, c.Seconds, c.Rate, c.Channels));
        WavInfo info;
        std::string error;
        ASSERT_TRUE(WavInfo::Read(file, info, error)) << error;
        EXPECT_EQ(info.SampleRate, c.Rate);
        EXPECT_EQ(info.Channels, c.Channels);
        EXPECT_EQ(info.BitsPerSample, 16);
        EXPECT_NEAR(info.LengthSeconds(), c.Seconds, 1e-4);
    }
}

TEST(WavInfoTest, SkipsChunksBeforeTheData) {
    const std::string dir = TempDir("wavinfo-list");
    const std::string plain = dir + "/plain.wav";
    ASSERT_TRUE(WriteWav(plain, 0.1f));
    std::string bytes;
    {
        std::ifstream in(plain, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A LIST chunk of odd size (padded) between fmt and data, as some editors write.
    const std::string list = std::string("LIST") + std::string("\x03\x00\x00\x00", 4) + "abc" + std::string(1, '\0');
    // Offset 36 is where the data chunk begins: 12 bytes of RIFF header, then 8 + 16 bytes of fmt
    // chunk. The size field says 3 and leaves out the padding byte, so the reader must step over 4
    // bytes of content to land on the next chunk.
    bytes.insert(36, list);
    ASSERT_TRUE(WriteBytes(dir + "/list.wav", bytes));
    WavInfo info;
    std::string error;
    ASSERT_TRUE(WavInfo::Read(dir + "/list.wav", info, error)) << error;
    EXPECT_NEAR(info.LengthSeconds(), 0.1f, 1e-4);
}

TEST(WavInfoTest, RefusesWhatIsNotPlainPcm) {
    const std::string dir = TempDir("wavinfo-bad");
    std::string good;
    ASSERT_TRUE(WriteWav(dir + "/good.wav", 0.1f));
    {
        std::ifstream in(dir + "/good.wav", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string floatFormat = good;
    // The format tag starts at byte 20 and the channel count at byte 22, both little-endian, so
    // changing the low byte is enough. A tag of 3 means floating-point samples.
    floatFormat[20] = 3;
    std::string sixChannels = good;
    sixChannels[22] = 6;
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Reason;
    };
    const Case cases[] = {
        {"empty", "", "not a RIFF WAVE"},
        {"text", "hello, this is not a sound file at all", "not a RIFF WAVE"},
        {"header only", good.substr(0, 12), "no readable format"},
        {"float samples", floatFormat, "not uncompressed PCM"},
        {"six channels", sixChannels, "unsupported format"},
    };
    for (const Case& c : cases) {
        const std::string file = dir + "/case.wav";
        ASSERT_TRUE(WriteBytes(file, c.Bytes));
        WavInfo info;
        std::string error;
        EXPECT_FALSE(WavInfo::Read(file, info, error)) << c.Name;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Name << ": " << error;
        // The path must be in the message as well, so that a log line tells which clip was
        // refused.
        EXPECT_NE(error.find(file), std::string::npos) << c.Name;
    }
    WavInfo info;
    std::string error;
    EXPECT_FALSE(WavInfo::Read(dir + "/missing.wav", info, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace qv::audiotest
