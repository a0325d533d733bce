#pragma once

#include <string>

namespace qv {

// The folder that holds settings and progress: the one given on the command line, else
// $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane.
std::string DefaultDataDir();

// Makes sure the folder exists. Returns false (and a reason) when it cannot be created.
bool EnsureDataDir(const std::string& dir, std::string& error);

}  // namespace qv
