#pragma once

#include <cstdint>
#include <string>

namespace qv::audiotest {

// Writes a 16-bit PCM WAV of a quiet sine; returns false when the file cannot be written.
bool WriteWav(const std::string& path, float seconds, int sampleRate = 22050, int channels = 1);
// Writes raw bytes (for broken files).
bool WriteBytes(const std::string& path, const std::string& bytes);
// A fresh empty folder under the build's temporary space.
std::string TempDir(const std::string& name);

// Runs engine frames of `delta` seconds each, keeping a real-time clock of its own.
void RunFrames(int count, double delta = 1.0 / 60.0);

}  // namespace qv::audiotest
