// The text of one hive file, changed line by line. An administrator may have written comments and
// any character that UTF-8 holds: a change leaves every line alone but the one that it is about.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace pq::registry {

using Values = std::map<Text, Value, LessIgnoringCase>;
// A key that is not listed exists all the same when one below it is.
using Keys = std::map<Text, Values, LessIgnoringCase>;

class HiveFile {
 public:
  // UTF-8, with or without its mark.
  explicit HiveFile(std::string_view content);

  // Where a key or a value is given twice, the later one counts.
  Keys Read() const;
  std::string Content() const;

  void SetValue(const Text& key, const Text& name, const Value& value);
  void AddKey(const Text& key);
  // Takes out the lines of the keys for which `isGone` holds, comments within them too.
  void RemoveKeys(const std::function<bool(const Text&)>& isGone);

 private:
  enum class Kind { kKey, kValue, kOther };

  struct Line {
    std::string bytes;  // With its end, if it has one.
    Kind kind = Kind::kOther;
    Text name;   // Of the key, or of the value.
    Text key;    // That a value belongs to.
    Text value;  // As written.
  };

  void Classify();
  void Insert(size_t position, std::string bytes);

  std::vector<Line> lines_;
};

}  // namespace pq::registry
