#pragma once

#include <map>
#include <string>
#include <vector>

namespace qv {

// One clip of a group. `File` is the path as the table names it (relative to the table's folder),
// `FilePath` where it is read from, `Length` its length in seconds at pitch 1.
struct SoundVariation {
    std::string File;
    std::string FilePath;
    float Length = 0.0f;
};

// A named sound group: the variations one of which plays each time, its volume, its random pitch range
// and the bus it plays on.
struct SoundGroup {
    std::string Name;
    std::string Bus = "SFX";
    float Volume = 1.0f;
    float PitchMin = 1.0f;
    float PitchMax = 1.0f;
    bool Loop = false;
    std::vector<SoundVariation> Variations;
};

// The sound-group table, read from JSON:
//   {"groups": {"UI_Button": {"bus": "UI", "volume": 0.8, "pitch": [0.95, 1.05], "loop": false,
//                             "variations": ["UI_Button_1.wav", {"file": "x.wav", "length": 0.2}]}}}
// A variation's length is the one given, else read from its WAV header. Every bad group or variation
// is logged with the table's path and left out; a group left without variations is left out.
class SoundTable {
public:
    static constexpr const char* DEFAULT_FILE = "audio/SoundGroups.json";
    static constexpr float MIN_PITCH = 0.25f;
    static constexpr float MAX_PITCH = 4.0f;

    // `path` is an asset path (see AssetFilePath). False, with the table left empty, when the file is
    // not a usable table at all.
    bool LoadFile(const std::string& path = DEFAULT_FILE);
    // `source` names the text in log lines; clip files are looked for under `clipDir`.
    bool LoadText(const std::string& text, const std::string& source, const std::string& clipDir);

    const SoundGroup* Find(const std::string& name) const;
    const std::map<std::string, SoundGroup>& Groups() const { return _groups; }
    size_t Size() const { return _groups.size(); }

private:
    std::map<std::string, SoundGroup> _groups;
};

}  // namespace qv
