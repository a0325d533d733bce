/*
 * Keeps script commands in a map sorted by name; registering a name again replaces its command.
 */
#include "platform/input/ScriptCommandTable.h"

namespace qv {

void ScriptCommandTable::Register(ScriptCommand command) {
    // Copied out first, because the command itself is moved into the map on the next line.
    std::string name = command.Name;
    _commands.insert_or_assign(std::move(name), std::move(command));
}

const ScriptCommand* ScriptCommandTable::Find(std::string_view name) const {
    auto it = _commands.find(name);
    return it == _commands.end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptCommandTable::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, command] : _commands) names.push_back(name);
    return names;
}

}  // namespace qv
