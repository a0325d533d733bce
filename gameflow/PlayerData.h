#pragma once

#include <string>
#include <string_view>

namespace qv {

class CourseData;
class GameData;
struct StatsData;

// The player's progress as short text records in the settings store: "misc", "course_<i>" and
// "stats", each handed to the cloud save as well. The builders and parsers are pure; Save and Load
// move the records between a catalogue and the store.
//
// Reading never throws and never gives up on a record: a field that cannot be used is skipped with
// a warning and the rest of the record still applies.
class PlayerData {
public:
    static constexpr const char* MISC_KEY = "misc";
    static constexpr const char* COURSE_KEY_PREFIX = "course_";
    static constexpr const char* STATS_KEY = "stats";

    static std::string CourseKey(int courseIndex);

    // "vers:<build>;stars:<n>".
    static std::string BuildMiscRecord(const GameData& data);
    // "score:<best>;time:<best>;holes:<best>,<found>|...".
    static std::string BuildCourseRecord(const CourseData& course);
    // Every counter as "<name>:<value>;", time played in whole seconds rounded down.
    static std::string BuildStatsRecord(const StatsData& stats);

    // Apply a record. `source` names it in log lines (the key, or where it came from).
    static void ParseCourse(CourseData& course, std::string_view text, std::string_view source = "course record");
    static void ParseStats(StatsData& stats, std::string_view text, std::string_view source = STATS_KEY);

    static void Save(GameData& data);
    // Applies the stored records, then the stored quality level, then starts the cloud sign-in.
    static void Load(GameData& data);
    // Deletes every key of the settings store.
    static void EraseData();
};

}  // namespace qv
