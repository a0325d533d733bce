#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace qv {

// The sign-in, achievement and leaderboard services of the game-services platform, as the game
// calls them. Notifications arrive on the main thread.
class GameServices {
public:
    // The service's progress of an achievement after a report, in percent (100 or more: unlocked).
    using ProgressCallback = std::function<void(double progress)>;

    virtual ~GameServices() = default;

    virtual bool IsSignedIn() const = 0;
    // Asks for a sign-in; OnConnected follows when it succeeds, nothing when it fails.
    virtual void SignIn() = 0;
    // Asks for a sign-out; OnDisconnected follows.
    virtual void SignOut() = 0;

    // Reports an achievement's progress in percent (0 to 100).
    virtual void IncrementAchievement(const std::string& id, double percent, ProgressCallback done = {}) = 0;
    virtual void UnlockAchievement(const std::string& id, ProgressCallback done = {}) = 0;

    virtual void SubmitScore(const std::string& leaderboardId, std::int64_t score) = 0;

    Event<> OnConnected;
    Event<> OnDisconnected;
};

// The services the game uses. Until something is installed it is a RecordingGameServices.
GameServices& Services();

// Installs the services that Services() returns from now on; null installs a fresh recording fake.
void SetGameServices(std::unique_ptr<GameServices> services);

}  // namespace qv
