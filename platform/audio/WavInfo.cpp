/*
 * Reads the format and data size of a PCM WAV clip from its chunk headers, without loading any
 * samples. Read collects the fields in a local WavInfo and returns as soon as it reaches the
 * header of the data chunk, so the format chunk has to come before it. LengthSeconds then derives
 * the duration from those fields alone and needs no file.
 */
#include "platform/audio/WavInfo.h"

#include <array>
#include <cstring>
#include <fstream>

namespace qv {

namespace {

// RIFF numbers are little-endian: bytes 44 AC 00 00 give 0xAC44, which is 44100. Each byte is
// widened to unsigned first, as shifting a promoted int left by 24 could reach the sign bit.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

float WavInfo::LengthSeconds() const {
    // 16-bit stereo makes 2 * 2 = 4 bytes a frame, so 176400 data bytes are 44100 frames, or 1
    // second at 44100 Hz. A default-constructed WavInfo has 0 here and returns before the
    // division.
    const int frameBytes = Channels * (BitsPerSample / 8);
    if (SampleRate <= 0 || frameBytes <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(DataBytes / static_cast<std::uint32_t>(frameBytes)) / SampleRate);
}

bool WavInfo::Read(const std::string& file, WavInfo& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open '" + file + "'";
        return false;
    }
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        error = "'" + file + "' is not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    // Copied to the caller's object only on success, so a failed read leaves that object as it
    // was.
    WavInfo info;
    // Chunks are walked rather than assumed at fixed offsets: writers put LIST and fact chunks anywhere.
    for (int guard = 0; guard < 64; ++guard) {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) break;
        const std::uint32_t size = U32(header.data() + 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            // The 16 bytes read below must all belong to this chunk; a smaller one ends the walk
            // with the general error.
            if (size < 16 || size > 1024) break;
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) break;
            const std::uint16_t tag = U16(fmt.data());
            if (tag != 1 && tag != 0xFFFE) {
                error = "'" + file + "' is not uncompressed PCM (format " + std::to_string(tag) + ")";
                return false;
            }
            info.Channels = U16(fmt.data() + 2);
            info.SampleRate = static_cast<int>(U32(fmt.data() + 4));
            info.BitsPerSample = U16(fmt.data() + 14);
            haveFormat = true;
            // Skips what is left after the 16 bytes read, plus the pad byte that follows a chunk
            // of odd size: size 18 skips 2, size 17 skips 1 + 1.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1u)), std::ios::cur);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            if (!haveFormat) break;
            info.DataBytes = size;
            const bool channelsOk = info.Channels == 1 || info.Channels == 2;
            const bool bitsOk = info.BitsPerSample == 8 || info.BitsPerSample == 16 || info.BitsPerSample == 24 ||
                                info.BitsPerSample == 32;
            // A stored rate too large for int has turned negative by now, so the lower bound
            // rejects it as well.
            if (!channelsOk || !bitsOk || info.SampleRate < 1000 || info.SampleRate > 192000) {
                error = "'" + file + "' has an unsupported format (" + std::to_string(info.Channels) + " channels, " +
                        std::to_string(info.BitsPerSample) + " bits, " + std::to_string(info.SampleRate) + " Hz)";
                return false;
            }
            out = info;
            return true;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
        if (!in) break;
    }
    error = "'" + file + "' has no readable format and data chunks";
    return false;
}

}  // namespace qv
