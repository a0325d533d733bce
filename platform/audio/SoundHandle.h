#pragma once

#include <cstdint>

namespace qv {

// One playing variation as the game holds it: an id, never a pointer, so a handle outliving its sound
// is harmless (the manager answers "not playing" and ignores it). 0 is no sound.
struct SoundHandle {
    std::uint64_t Id = 0;

    explicit operator bool() const { return Id != 0; }
    bool operator==(const SoundHandle&) const = default;
};

}  // namespace qv
