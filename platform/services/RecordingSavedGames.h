#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/SavedGames.h"

namespace qv {

// Keeps snapshots in memory and remembers every call ("load <name>", "commit <name>"). Callbacks run
// at once.
class RecordingSavedGames final : public SavedGames {
public:
    void Load(const std::string& name, LoadCallback done) override;
    void Commit(const Snapshot& snapshot, CommitCallback done = {}) override;

    std::map<std::string, Snapshot> Stored;
    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

private:
    std::vector<std::string> _calls;
};

}  // namespace qv
