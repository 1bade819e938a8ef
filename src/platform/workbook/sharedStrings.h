#pragma once

#include <unordered_map>
#include <vector>

#include "platform/workbook/records.h"

namespace pq::workbook {

// The table in which an .xls file keeps each text once. It borrows the texts.
class SharedStrings {
 public:
  // The number by which a cell refers to `text`.
  uint32_t Use(const Text& text);
  void Write(RecordStream& out) const;

 private:
  std::unordered_map<std::string_view, uint32_t> numbers_;
  std::vector<const Text*> texts_;
  uint32_t uses_ = 0;
};

}  // namespace pq::workbook
