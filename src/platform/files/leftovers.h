// Names for what a process keeps on disk for a while, from which a later process tells whether the
// one that made it has gone, and so may remove what a crash or a kill left behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/path.h"

namespace pq::files {

// "pq-", a mark of this machine (its host name, its pid namespace and its machine id), this
// process's id and letters that no other process will choose.
std::string OwnedName();

// Removes each entry of `folder` named `prefix` + OwnedName() + `suffix` by a process of this
// machine that no longer runs, a folder with all that it holds. A name of the mark that left out
// the machine id goes only when nothing has changed it since this machine started. Never touches
// what a living process made, nor any other name. Never fails.
void SweepLeftovers(const Path& folder, std::string_view prefix, std::string_view suffix);
// The same, once in each process for each folder, for a folder that may hold many other files.
void SweepLeftoversOnce(const Path& folder, std::string_view prefix, std::string_view suffix);

}  // namespace pq::files
