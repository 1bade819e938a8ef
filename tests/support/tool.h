// Runs the programs that read our files back.
#pragma once

#include <string>
#include <vector>

#include "platform/files/path.h"

namespace pq::test {

// `text` quoted for the shell.
std::string ShellWord(const std::string& text);
// What the command `tool file tail` prints. Throws when it fails.
std::string OutputOf(const std::string& tool, const Path& file, const std::string& tail = "");
std::vector<std::string> Pieces(const std::string& text, char separator = '\n');

}  // namespace pq::test
