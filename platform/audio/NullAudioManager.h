#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/GroupAudioManager.h"

namespace qv {

// Plays nothing and remembers every call, as "volume 0.5", "play UI_Button", "play X at (1, 2, 3)",
// "play X following Ball", "loop X", "stop X", "stop one X", "fade X 0.5", "stop bus SFX", and "end X"
// when a variation ends. Each variation "plays" for its clip's length (from the table or the WAV
// header) divided by its pitch, on the engine's unscaled clock, so headless runs are silent and repeat
// exactly. Without a table every name is unknown and nothing plays.
class NullAudioManager final : public GroupAudioManager {
public:
    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    // The gain (volume, master, fade and distance together) and pan a playing variation was last mixed
    // with; false once it is not playing.
    bool LastMix(SoundHandle sound, float& gain, float& pan) const;

protected:
    bool StartVoice(Voice& voice, float gain, float pan) override;
    void MixVoice(Voice& voice, float gain, float pan) override;
    void StopVoice(Voice& voice) override { _mixed.erase(voice.Id); }
    bool VoiceEnded(const Voice& voice) const override;
    void Record(const std::string& line) override { _calls.push_back(line); }

private:
    struct Mixed {
        float Gain = 0.0f;
        float Pan = 0.0f;
    };
    std::vector<std::string> _calls;
    std::map<std::uint64_t, Mixed> _mixed;
};

}  // namespace qv
