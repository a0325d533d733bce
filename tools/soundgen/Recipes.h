#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace qv::soundgen {

// One clip to write: its file name under audio/, and how it is made from its own seed.
struct Recipe {
    std::string File;
    std::uint32_t Seed = 0;
    std::function<Buffer(Rng&)> Make;
};

// Every clip of the sound-group table.
std::vector<Recipe> Recipes();

}  // namespace qv::soundgen
