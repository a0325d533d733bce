/*
 * Holds the installed saved-games service and implements the in-memory fake it starts as. Commit
 * puts snapshots into a map by name and Load reads them back; a test can fill or inspect that map
 * through Stored.
 */
#include "platform/services/RecordingSavedGames.h"

namespace qv {

namespace {

std::unique_ptr<SavedGames>& Installed() {
    static std::unique_ptr<SavedGames> savedGames = std::make_unique<RecordingSavedGames>();
    return savedGames;
}

}  // namespace

SavedGames& CloudSnapshots() { return *Installed(); }

void SetSavedGames(std::unique_ptr<SavedGames> savedGames) {
    Installed() = savedGames ? std::move(savedGames) : std::make_unique<RecordingSavedGames>();
}

void RecordingSavedGames::Load(const std::string& name, LoadCallback done) {
    _calls.push_back("load " + name);
    auto found = Stored.find(name);
    if (!done) return;
    // A miss still carries the requested name, with empty data and a played time of 0.
    if (found == Stored.end())
        done(false, Snapshot{name, {}, {}, 0});
    else
        done(true, found->second);
}

void RecordingSavedGames::Commit(const Snapshot& snapshot, CommitCallback done) {
    _calls.push_back("commit " + snapshot.Name);
    Stored[snapshot.Name] = snapshot;
    if (done) done(true);
}

}  // namespace qv
