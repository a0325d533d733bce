#pragma once

#include <string>
#include <vector>

#include "platform/services/GameServices.h"

namespace qv {

// A stand-in service that remembers every call ("sign-in", "unlock ACH_1", "increment ACH_2 50",
// "score LB_1 31"). A sign-in succeeds only when the test (or run) allows it, so both outcomes can
// be played through. Achievement progress is kept per id and reported back to the callbacks.
class RecordingGameServices final : public GameServices {
public:
    bool IsSignedIn() const override { return _signedIn; }
    void SignIn() override;
    void SignOut() override;
    void IncrementAchievement(const std::string& id, double percent, ProgressCallback done = {}) override;
    void UnlockAchievement(const std::string& id, ProgressCallback done = {}) override;
    void SubmitScore(const std::string& leaderboardId, std::int64_t score) override;

    // Whether SignIn succeeds (raising OnConnected); off by default, as for a player who never signs in.
    bool AcceptSignIn = false;

    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    double Progress(const std::string& id) const;

private:
    struct Entry {
        std::string Id;
        double Progress = 0.0;
    };
    Entry& Find(const std::string& id);

    bool _signedIn = false;
    std::vector<std::string> _calls;
    std::vector<Entry> _achievements;
};

}  // namespace qv
