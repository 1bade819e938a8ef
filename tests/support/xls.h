// Reads .xls files back through xlrd. A file that it refuses or complains about throws.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/files/path.h"

namespace pq::test {

// All texts are UTF-8.
struct XlsSheet {
  std::string name;
  // "螺栓|#12.5|@2024-03-05": a text, a number and a date. Empty cells at the end are left out, and
  // line breaks read \r and \n.
  std::vector<std::string> rows;
  // Under "merges", "widths", "defaultWidth", "heights", "breaks" and "page"; and the format of
  // each cell of the first rows under its name, such as "B2". See describeXls.py.
  std::map<std::string, std::string> facts;
};

std::vector<XlsSheet> ReadXls(const Path& file);

}  // namespace pq::test
