/*
 * Helpers for the audio tests: they generate a short tone as a WAV file, write raw bytes, prepare
 * an empty directory for output and step the engine by a fixed delta. WriteWav builds the whole
 * file in memory and hands it to WriteBytes.
 */
#include "AudioTestSupport.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace qv::audiotest {

namespace {

// Writes the low byte first, as WAV requires, whatever the host's byte order: 0x01020304 becomes
// 04 03 02 01.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool WriteWav(const std::string& path, float seconds, int sampleRate, int channels) {
    // Rounded to whole frames; 0.5 seconds at 8000 Hz gives 4000 frames, or 8000 data bytes in
    // mono at two bytes per sample.
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * static_cast<float>(sampleRate)));
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2u;
    std::string out = "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / sampleRate;
        const auto s = static_cast<std::int16_t>(std::lround(3000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * t)));
        for (int c = 0; c < channels; ++c) Put16(out, static_cast<std::uint16_t>(s));
    }
    return WriteBytes(path, out);
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Deletes whatever the directory held, so two tests must not share a name and a second call loses
// the first one's files. Errors are not reported.
std::string TempDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(QV_BINARY_DIR) / "test-tmp" / "audio" / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

void RunFrames(int count, double delta) {
    for (int i = 0; i < count; ++i) Engine::RunFrame(delta, static_cast<double>(Time::RealtimeSinceStartup()) + delta);
}

}  // namespace qv::audiotest
