/*
 * Turns progress into flat text records and back. Save builds the misc, course and stats records
 * from the catalogue and hands each to the settings store and, where hooked up, the cloud; Load
 * applies the stored course and stats records to the same catalogue in place. Parsing cuts a
 * record at ";" into fields and each field at its first ":" into name and value. Courses are
 * identified only by their index in the catalogue and holes by their position in the course, so
 * reordering either attaches old progress to a different course or hole.
 */
#include "gameflow/PlayerData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "gameflow/EventLog.h"
#include "gameflow/GameData.h"
#include "gameflow/GameFlowHooks.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace qv {

namespace {

// Keeps empty parts and yields at least one: "a||b" gives three parts, an empty text gives one
// empty part. The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A decimal integer as the records write it: an optional minus and digits, nothing else.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    int parsed = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, parsed);
    // from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the
    // end check. Numbers too large for an int set the error. On failure the caller's value is left
    // as it was.
    if (error != std::errc() || at != end) return false;
    value = parsed;
    return true;
}

void Damaged(std::string_view source, std::string_view what) {
    Log::Warning("PlayerData " + std::string(source) + ": " + std::string(what) + "; skipped, the rest still applies");
}

struct Piece {
    std::string_view Name;
    std::string_view Value;
};

// The fields of a record. Empty pieces (after the trailing ";") are dropped quietly; a piece
// without ":" is reported and dropped.
std::vector<Piece> Fields(std::string_view text, std::string_view source) {
    std::vector<Piece> fields;
    for (std::string_view piece : Split(text, ';')) {
        if (piece.empty()) continue;
        const size_t colon = piece.find(':');
        if (colon == std::string_view::npos) {
            Damaged(source, "field \"" + std::string(piece) + "\" has no ':'");
            continue;
        }
        // Only the first colon separates, so "time:1:2" gives the value "1:2", which the number
        // check then refuses.
        fields.push_back(Piece{piece.substr(0, colon), piece.substr(colon + 1)});
    }
    return fields;
}

void ApplyHoles(CourseData& course, std::string_view value, std::string_view source) {
    // Split would turn an empty value into one empty entry and report it as a bad hole 0. A course
    // without holes writes exactly this empty value, so that case passes without a warning.
    if (value.empty()) {
        if (!course.Holes.empty())
            Damaged(source, "\"holes\" is empty but the course has " + std::to_string(course.Holes.size()) +
                                " holes; they keep their values");
        return;
    }
    const std::vector<std::string_view> entries = Split(value, '|');
    // Stops at the shorter of the two lists: holes beyond the end of a short record keep the
    // values they have.
    for (size_t j = 0; j < entries.size() && j < course.Holes.size(); ++j) {
        const std::string_view entry = entries[j];
        const size_t comma = entry.find(',');
        int best = 0;
        // The entry is checked before anything is assigned, so a bad one leaves both the score and
        // the secret flag of its hole alone, and the following entries still line up with their
        // holes.
        if (comma == std::string_view::npos || !ParseInt(entry.substr(0, comma), best)) {
            Damaged(source, "hole entry " + std::to_string(j) + " \"" + std::string(entry) + "\" is not <score>,<found>");
            continue;
        }
        const auto& hole = course.Holes[j];
        if (!hole) {
            // The hole's reference did not load: keep its progress for the next save.
            course.KeepHoleEntry(j, std::string(entry));
            continue;
        }
        hole->BestScore = best;
        // Only the second part counts, as the records have always been read.
        const std::vector<std::string_view> parts = Split(entry, ',');
        // The comma found above guarantees a second part. "4,1" and "4,1,7" both mark the secret
        // as found; anything but exactly "1" marks it as not found.
        hole->SecretFound = parts[1] == "1";
    }
    if (entries.size() > course.Holes.size())
        Log::Warning("PlayerData " + std::string(source) + ": " + std::to_string(entries.size()) +
                     " hole entries for a course of " + std::to_string(course.Holes.size()) +
                     " holes; the extra entries are ignored");
}

// Ties a record name to its counter through a member pointer, so one table drives both writing and
// reading. Changing a name makes ParseStats pass over the value stored under the old one.
struct StatsField {
    const char* Name;
    int StatsData::*Counter;
};

// The order of the record.
constexpr StatsField STATS_FIELDS[] = {
    {"water", &StatsData::NumInWater},     {"sand", &StatsData::NumInSand},
    {"rough", &StatsData::NumInRough},     {"oob", &StatsData::NumOOB},
    {"base", &StatsData::NumBase},         {"shots", &StatsData::NumShots},
    {"power", &StatsData::NumPowerShots},  {"perfect", &StatsData::NumPerfectShots},
    {"putts", &StatsData::NumPutts},       {"holes", &StatsData::HolesWon},
    {"holetries", &StatsData::HoleAttempts}, {"score", &StatsData::TotalScoreDiff},
    {"champtry", &StatsData::NumChampAttempts}, {"champpar", &StatsData::NumChampPars},
    {"timedtry", &StatsData::NumTimedAttempts}, {"timedwin", &StatsData::NumTimedWins},
};
constexpr const char* TIME_PLAYED_FIELD = "timeplayed";

// The result has to fit an int because ParseStats reads it back as one and would refuse a larger
// number. 59.9 gives 59; negative, infinite and NaN times give 0.
long long WholeSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
    const double whole = std::floor(seconds);
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<long long>(whole);
}

// The settings store and the cloud hook receive the same key and text, while the event log gets
// the key alone. The hook is optional and is tested before the call.
void Store(const std::string& key, const std::string& value) {
    Settings().SetString(key, value);
    EventLog::Write(EventLog::Entry("save").String("key", key));
    if (GameFlowHooks::SubmitGameDataToCloud) GameFlowHooks::SubmitGameDataToCloud(key, value);
}

}  // namespace

std::string PlayerData::CourseKey(int courseIndex) { return COURSE_KEY_PREFIX + std::to_string(courseIndex); }

std::string PlayerData::BuildMiscRecord(const GameData& data) {
    return "vers:" + data.BuildNumber + ";stars:" + std::to_string(data.GetNumStars());
}

// Two holes, the first done in 3 with its secret found and the second unplayed, give
// "score:12;time:340;holes:3,1|0,0" for a best score of 12 and a best time of 340.
std::string PlayerData::BuildCourseRecord(const CourseData& course) {
    std::string text = "score:" + std::to_string(course.BestScore) + ";time:" + std::to_string(course.BestTime) + ";holes:";
    for (size_t j = 0; j < course.Holes.size(); ++j) {
        if (j > 0) text += '|';
        const auto& hole = course.Holes[j];
        if (hole) {
            text += std::to_string(hole->BestScore) + (hole->SecretFound ? ",1" : ",0");
        } else {
            // A hole that did not load writes back the entry ApplyHoles kept for it. Without one,
            // "0,0" fills its place so that the later holes stay at their positions.
            const std::string& kept = course.KeptHoleEntry(j);
            text += kept.empty() ? std::string("0,0") : kept;
        }
    }
    return text;
}

std::string PlayerData::BuildStatsRecord(const StatsData& stats) {
    std::string text;
    for (const StatsField& field : STATS_FIELDS) text += std::string(field.Name) + ":" + std::to_string(stats.*field.Counter) + ";";
    text += std::string(TIME_PLAYED_FIELD) + ":" + std::to_string(WholeSeconds(stats.TimePlayed)) + ";";
    return text;
}

// Fields apply in the order they stand, so a repeated one overrides the earlier. Names it does not
// know are passed over silently, and a field the record lacks leaves the course's value unchanged.
void PlayerData::ParseCourse(CourseData& course, std::string_view text, std::string_view source) {
    for (const Piece& field : Fields(text, source)) {
        if (field.Name == "score" || field.Name == "time") {
            int value = 0;
            if (!ParseInt(field.Value, value)) {
                Damaged(source, "\"" + std::string(field.Name) + "\" holds \"" + std::string(field.Value) +
                                    "\", not a whole number");
                continue;
            }
            (field.Name == "score" ? course.BestScore : course.BestTime) = value;
        } else if (field.Name == "holes") {
            ApplyHoles(course, field.Value, source);
        }
    }
}

void PlayerData::ParseStats(StatsData& stats, std::string_view text, std::string_view source) {
    for (const Piece& field : Fields(text, source)) {
        int value = 0;
        const bool isTime = field.Name == TIME_PLAYED_FIELD;
        const StatsField* counter = nullptr;
        for (const StatsField& candidate : STATS_FIELDS)
            if (field.Name == candidate.Name) counter = &candidate;
        // Unknown names leave before the number check, so a field this code does not know causes
        // no warning whatever its value holds.
        if (!isTime && counter == nullptr) continue;
        if (!ParseInt(field.Value, value)) {
            Damaged(source, "\"" + std::string(field.Name) + "\" holds \"" + std::string(field.Value) +
                                "\", not a whole number");
            continue;
        }
        // The counter is non-null whenever this is not the time field, because a name matching
        // neither was skipped above.
        if (isTime)
            stats.TimePlayed = static_cast<double>(value);
        else
            stats.*(counter->Counter) = value;
    }
}

void PlayerData::Save(GameData& data) {
    Store(MISC_KEY, BuildMiscRecord(data));
    for (size_t i = 0; i < data.Courses.size(); ++i) {
        // A course whose reference did not load keeps its stored record.
        if (!data.Courses[i]) continue;
        // The key uses the catalogue index, not a count of saved courses, so a skipped course does
        // not shift the keys of those after it.
        Store(CourseKey(static_cast<int>(i)), BuildCourseRecord(*data.Courses[i]));
    }
    Store(STATS_KEY, BuildStatsRecord(data.Stats));
    // One commit follows after all the records have been submitted.
    if (GameFlowHooks::CommitCloud) GameFlowHooks::CommitCloud();
}

void PlayerData::Load(GameData& data) {
    for (size_t i = 0; i < data.Courses.size(); ++i) {
        const std::string key = CourseKey(static_cast<int>(i));
        // A course without a stored record keeps the values it already has in the catalogue.
        if (!data.Courses[i] || !Settings().HasKey(key)) continue;
        ParseCourse(*data.Courses[i], Settings().GetString(key), key);
    }
    if (Settings().HasKey(STATS_KEY)) ParseStats(data.Stats, Settings().GetString(STATS_KEY), STATS_KEY);
    // Assigned directly rather than through SetQuality, so OnSettingChanged is not raised by
    // loading.
    QualitySettingData::QualitySetting = GameData::QualityType();
    if (GameFlowHooks::CloudLogin) GameFlowHooks::CloudLogin();
}

void PlayerData::EraseData() {
    // Only the store is emptied. Progress already in a GameData stays there, and a later Save
    // would write it out again.
    Settings().DeleteAll();
    Log::Debug("Erased all game data.");
}

}  // namespace qv
