/*
 * Has a Python script describe the file, and sorts its lines of key and value into sheets.
 */
#include "support/xls.h"

#include "support/sandbox.h"
#include "support/tool.h"

namespace pq::test {

std::vector<XlsSheet> ReadXls(const Path& file) {
  const Path script = SourceFolder() / "tests/support/describeXls.py";
  std::vector<XlsSheet> sheets;
  for (const std::string& line : Pieces(OutputOf("/usr/bin/python3 " + ShellWord(script), file))) {
    const std::string key = line.substr(0, line.find(' '));
    const std::string value = line.substr(key.size() + 1);
    if (key == "sheet") {
      sheets.push_back({value});
    } else if (key == "row") {
      // Needs a "sheet" line before it, as do the facts: back() of an empty vector is undefined.
      sheets.back().rows.push_back(value);
    } else {
      sheets.back().facts[key] = value;
    }
  }
  return sheets;
}

}  // namespace pq::test
