#pragma once

#include <cstdint>
#include <string>

namespace qv {

// What the manager needs to know of a PCM WAV clip without decoding it: its format and length.
struct WavInfo {
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0;
    std::uint32_t DataBytes = 0;

    float LengthSeconds() const;

    // Reads the RIFF header of an uncompressed PCM file (8, 16, 24 or 32 bits, 1 or 2 channels). On
    // failure returns false and a reason naming the file.
    static bool Read(const std::string& file, WavInfo& out, std::string& error);
};

}  // namespace qv
