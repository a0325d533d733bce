#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/ObjectRefSlot.h"

namespace qv {

// An object reference read from a file, waiting until the whole scene or template exists.
struct PendingRef {
    nlohmann::json Value;   // the reference as written: null, "Path/To/Object" or {"path", "component"}
    std::string Where;      // file and JSON pointer, for log lines
    ObjectRefSlot Slot;
};

// What the JSON readers of one load share: the file's name for log lines, the object references that
// wait for resolution, and the unknown keys already reported.
struct JsonReadContext {
    std::string Source;
    // Null where object references make no sense (data assets); they are then refused with a log line.
    std::vector<PendingRef>* Refs = nullptr;
    std::set<std::string> ReportedUnknown;
};

}  // namespace qv
