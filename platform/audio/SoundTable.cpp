/*
 * Builds the sound groups from a JSON table and finds them by name. LoadFile reads the file and
 * hands its text to LoadText, which passes each entry to ReadGroup, which passes each clip to
 * ReadVariation. A fault costs only its own level: a bad clip drops that variation, a bad setting
 * drops its group, and an unknown key just gets a warning. The old groups go even when a load
 * fails, so nothing of an earlier table lingers.
 */
#include "platform/audio/SoundTable.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/audio/WavInfo.h"
#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/JsonFile.h"

namespace qv {

namespace {

using nlohmann::json;

// Serves only the unknown-key warning; a new setting needs an entry here as well as its own
// reading in ReadGroup.
const char* const KNOWN_KEYS[] = {"bus", "volume", "pitch", "loop", "variations"};

bool ReadVariation(const json& value, const std::string& where, const std::string& clipDir, SoundVariation& out) {
    // 0 means the table gave no length, which sends the code to the WAV header further down.
    float length = 0.0f;
    if (value.is_string()) {
        out.File = value.get<std::string>();
    } else if (value.is_object() && value.contains("file") && value["file"].is_string()) {
        out.File = value["file"].get<std::string>();
        if (value.contains("length")) {
            const json& l = value["length"];
            if (!l.is_number() || !(l.get<double>() > 0.0) || l.get<double>() > 600.0) {
                Log::Warning(where + ": \"length\" must be a number of seconds in (0, 600]; the variation is left out");
                return false;
            }
            length = l.get<float>();
        }
    } else {
        Log::Warning(where + ": a variation is a file name or an object with a \"file\" text, not " +
                     std::string(JsonKindName(value)) + "; it is left out");
        return false;
    }
    if (out.File.empty()) {
        Log::Warning(where + ": empty file name; the variation is left out");
        return false;
    }
    const std::filesystem::path file(out.File);
    // With clipDir "assets/audio", "click.wav" is looked up in that folder, while an absolute path
    // is kept as written.
    out.FilePath = file.is_absolute() || clipDir.empty() ? out.File : (std::filesystem::path(clipDir) / file).string();
    if (length <= 0.0f) {
        WavInfo info;
        std::string error;
        if (!WavInfo::Read(out.FilePath, info, error)) {
            Log::Warning(where + ": " + error + "; the variation is left out");
            return false;
        }
        length = info.LengthSeconds();
        // A length of zero is refused here just as it is in the table, so an accepted variation
        // has a positive Length.
        if (!(length > 0.0f)) {
            Log::Warning(where + ": '" + out.FilePath + "' holds no samples; the variation is left out");
            return false;
        }
    }
    out.Length = length;
    return true;
}

// Fills `out` as it goes, so after false it may be half set and the caller must discard it. A
// missing optional key leaves the field as SoundGroup set it.
bool ReadGroup(const std::string& name, const json& value, const std::string& source, const std::string& clipDir,
               SoundGroup& out) {
    const std::string where = source + ": group \"" + name + "\"";
    if (name.empty()) {
        Log::Warning(source + ": a group has an empty name; it is left out");
        return false;
    }
    if (!value.is_object()) {
        Log::Warning(where + " is " + JsonKindName(value) + ", not an object; it is left out");
        return false;
    }
    for (const auto& [key, unused] : value.items()) {
        bool known = false;
        for (const char* k : KNOWN_KEYS) known = known || key == k;
        if (!known) Log::Warning(where + ": unknown key \"" + key + "\" is ignored");
    }
    out.Name = name;
    if (value.contains("bus")) {
        if (!value["bus"].is_string() || value["bus"].get<std::string>().empty()) {
            Log::Warning(where + ": \"bus\" must be a non-empty text; the group is left out");
            return false;
        }
        out.Bus = value["bus"].get<std::string>();
    }
    if (value.contains("volume")) {
        const json& v = value["volume"];
        if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0)) {
            Log::Warning(where + ": \"volume\" must be a number in [0, 1]; the group is left out");
            return false;
        }
        out.Volume = v.get<float>();
    }
    if (value.contains("pitch")) {
        const json& p = value["pitch"];
        // The shape is settled before any conversion, because get<float> on a value that is not a
        // number would throw.
        const bool shape = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
        const float lo = shape ? p[0].get<float>() : 0.0f;
        const float hi = shape ? p[1].get<float>() : 0.0f;
        // [0.9, 1.1] passes and [1.1, 0.9] does not. Play divides the clip length by a pitch drawn
        // from this range, so the lower limit must stay above 0. The message spells out the limits
        // and has to change with the constants.
        if (!shape || !(lo >= SoundTable::MIN_PITCH && hi <= SoundTable::MAX_PITCH && lo <= hi)) {
            Log::Warning(where + ": \"pitch\" must be [min, max] with 0.25 <= min <= max <= 4; the group is left out");
            return false;
        }
        out.PitchMin = lo;
        out.PitchMax = hi;
    }
    if (value.contains("loop")) {
        if (!value["loop"].is_boolean()) {
            Log::Warning(where + ": \"loop\" must be true or false; the group is left out");
            return false;
        }
        out.Loop = value["loop"].get<bool>();
    }
    if (!value.contains("variations") || !value["variations"].is_array()) {
        Log::Warning(where + ": \"variations\" must be a list of clips; the group is left out");
        return false;
    }
    const json& variations = value["variations"];
    for (size_t i = 0; i < variations.size(); ++i) {
        SoundVariation variation;
        // The number in the message is the position in the file's list, counted from 0, with
        // dropped variations included.
        if (ReadVariation(variations[i], where + " variation " + std::to_string(i), clipDir, variation))
            out.Variations.push_back(std::move(variation));
    }
    // Play depends on this: it takes the variation count minus 1, which would wrap round for an
    // empty list.
    if (out.Variations.empty()) {
        Log::Warning(where + " has no usable variation; it is left out");
        return false;
    }
    return true;
}

}  // namespace

bool SoundTable::LoadFile(const std::string& path) {
    const std::string file = AssetFilePath(path);
    json document;
    std::string error;
    if (!ReadJsonFile(file, document, error)) {
        _groups.clear();
        Log::Warning("SoundTable: " + error + "; no sound groups are loaded");
        return false;
    }
    // Relative clip names are resolved against the table's own folder, not the working directory.
    return LoadText(document.dump(), file, std::filesystem::path(file).parent_path().string());
}

bool SoundTable::LoadText(const std::string& text, const std::string& source, const std::string& clipDir) {
    _groups.clear();
    // With exceptions turned off, malformed text gives a discarded value. The tests below keep
    // their order because indexing a const document requires the key to exist.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("groups") ||
        !document["groups"].is_object()) {
        Log::Warning("SoundTable: " + source + " is not a table with a \"groups\" object; no sound groups are loaded");
        return false;
    }
    for (const auto& [name, value] : document["groups"].items()) {
        SoundGroup group;
        if (ReadGroup(name, value, source, clipDir, group)) _groups.emplace(name, std::move(group));
    }
    // True means the document had the right shape, even if every group in it was left out.
    return true;
}

const SoundGroup* SoundTable::Find(const std::string& name) const {
    // The pointer leads into _groups, so it must not be kept across a load; Play copies what it
    // needs into the voice.
    const auto it = _groups.find(name);
    return it == _groups.end() ? nullptr : &it->second;
}

}  // namespace qv
