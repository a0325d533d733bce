#pragma once

#include <string>

#include "tools/soundgen/Synth.h"

namespace qv::soundgen {

// Writes mono 16-bit PCM at SAMPLE_RATE; samples are clamped to [-1, 1]. False when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& samples);

}  // namespace qv::soundgen
