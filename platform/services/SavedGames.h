#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// The cloud snapshots of the saved-games service: one named blob of bytes per save, with the
// metadata the game writes beside it.
class SavedGames {
public:
    struct Snapshot {
        std::string Name;
        std::string Description;
        std::vector<std::uint8_t> Data;
        std::int64_t PlayedTime = 0;
    };
    // Success is false when there is no snapshot of that name or it could not be read.
    using LoadCallback = std::function<void(bool success, const Snapshot& snapshot)>;
    using CommitCallback = std::function<void(bool success)>;

    virtual ~SavedGames() = default;

    virtual void Load(const std::string& name, LoadCallback done) = 0;
    // Creates or overwrites the snapshot of that name.
    virtual void Commit(const Snapshot& snapshot, CommitCallback done = {}) = 0;
};

// The service the game uses. Until something is installed it is a RecordingSavedGames.
SavedGames& CloudSnapshots();

// Installs the service that CloudSnapshots() returns from now on; null installs a fresh recording fake.
void SetSavedGames(std::unique_ptr<SavedGames> savedGames);

}  // namespace qv
