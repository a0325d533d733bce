/*
 * Holds the installed game services and implements the in-memory fake they start as. Game code
 * reaches the current object through Services(); SetGameServices destroys it and puts another in
 * its place, so references and event subscriptions tied to the old object end with it. Calls on
 * the fake log their text first, then update state, and run events or callbacks before returning.
 */
#include "platform/services/RecordingGameServices.h"

#include <cstdio>

namespace qv {

namespace {

std::unique_ptr<GameServices>& Installed() {
    static std::unique_ptr<GameServices> services = std::make_unique<RecordingGameServices>();
    return services;
}

// %g drops trailing zeros and keeps six significant digits: 50.0 gives 50, 33.333333 gives
// 33.3333.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

GameServices& Services() { return *Installed(); }

void SetGameServices(std::unique_ptr<GameServices> services) {
    Installed() = services ? std::move(services) : std::make_unique<RecordingGameServices>();
}

void RecordingGameServices::SignIn() {
    _calls.emplace_back("sign-in");
    if (!AcceptSignIn) return;
    // Set before the event, so handlers already see IsSignedIn() as true.
    _signedIn = true;
    OnConnected.Invoke();
}

void RecordingGameServices::SignOut() {
    _calls.emplace_back("sign-out");
    _signedIn = false;
    OnDisconnected.Invoke();
}

// Adds a missing id at 0. The reference holds only until the next new id, which may move the
// vector's entries.
RecordingGameServices::Entry& RecordingGameServices::Find(const std::string& id) {
    for (Entry& entry : _achievements)
        if (entry.Id == id) return entry;
    _achievements.push_back(Entry{id, 0.0});
    return _achievements.back();
}

double RecordingGameServices::Progress(const std::string& id) const {
    for (const Entry& entry : _achievements)
        if (entry.Id == id) return entry.Progress;
    return 0.0;
}

void RecordingGameServices::IncrementAchievement(const std::string& id, double percent, ProgressCallback done) {
    _calls.push_back("increment " + id + " " + Number(percent));
    Entry& entry = Find(id);
    // Progress never drops here: 50 followed by 30 stays 50, and the callback gets 50.
    if (percent > entry.Progress) entry.Progress = percent;
    if (done) done(entry.Progress);
}

void RecordingGameServices::UnlockAchievement(const std::string& id, ProgressCallback done) {
    _calls.push_back("unlock " + id);
    Entry& entry = Find(id);
    entry.Progress = 100.0;
    if (done) done(entry.Progress);
}

void RecordingGameServices::SubmitScore(const std::string& leaderboardId, std::int64_t score) {
    _calls.push_back("score " + leaderboardId + " " + std::to_string(score));
}

}  // namespace qv
