/*
 * Runs a command through the shell and collects its output, with helpers to quote an argument and
 * to split the result.
 */
#include "support/tool.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace pq::test {

std::string ShellWord(const std::string& text) {
  std::string word = "'";
  // A quote ends the quoted part, stands escaped and opens a new one: it's becomes 'it'\''s'.
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

std::string OutputOf(const std::string& tool, const Path& file, const std::string& tail) {
  // Only the file is quoted, so the tool and the tail may hold options or pipes.
  const std::string command = tool + " " + ShellWord(file.string()) + " " + tail;
  FILE* pipe = popen(command.c_str(), "re");
  if (!pipe) throw std::runtime_error("cannot start: " + command);
  std::string output;
  char piece[1 << 14];
  while (const size_t size = fread(piece, 1, sizeof piece, pipe)) output.append(piece, size);
  if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
  return output;
}

std::vector<std::string> Pieces(const std::string& text, char separator) {
  std::istringstream in(text);
  std::vector<std::string> pieces;
  // A separator at the end adds no empty piece: "a\n\nb\n" gives a, an empty piece and b.
  for (std::string piece; std::getline(in, piece, separator);) pieces.push_back(piece);
  return pieces;
}

}  // namespace pq::test
