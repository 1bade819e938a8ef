// Reading a document in GBK, or a host's UTF-16, as Parse reads it, without making its UTF-8 form,
// and with one long list left in the text so that its elements can be taken one at a time instead
// of all at once.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "platform/json/json.h"

namespace pq::json {

// The way from the root to a value: each name is the first member of that name in its object.
using Way = std::vector<Text>;

// An element of a list in the text, of which only some members may have been read.
struct PickedElement {
  // Null for an object.
  const Value* whole = nullptr;
  // For an object, the first member of each name asked for, or null.
  std::span<const Value* const> members;
};

// A list that the reader left in the text, whose elements were all found well-formed. The text
// must stay while it is read.
class ListInText {
 public:
  using TextView = std::variant<ByteView, std::u16string_view>;

  // From just after the list's opening bracket to the end of the text.
  ListInText(TextView text, size_t size, Strings strings)
      : text_(text), size_(size), strings_(strings) {}

  size_t Size() const { return size_; }
  // Calls `each` with every element in order; each lives only during its call.
  void ForEach(const std::function<void(const Value&)>& each) const;
  // The same, but of an object only the first member of each of `names` is read.
  void ForEachPicking(std::span<const Text> names,
                      const std::function<void(const PickedElement&)>& each) const;

 private:
  TextView text_;
  size_t size_;
  Strings strings_;
};

struct ReadDocument {
  Value root;
  // An empty list stands for it in the tree.
  std::optional<ListInText> leftOut;
};

// A shortcut for Parse: nullopt where the shortcuts are off, and wherever it cannot tell that
// Parse reads the text alike, which includes every text that Parse refuses; then Parse must read
// it and word the refusal. The first list that stands at one of `ways` is left in the text.
std::optional<ReadDocument> ReadGbk(ByteView gbk, std::span<const Way> ways = {},
                                    Strings strings = Strings::kQuestionMarks);
// The same for a host's text, read as Parse reads Text::FromUtf16 of it.
std::optional<ReadDocument> ReadUtf16(std::u16string_view utf16, std::span<const Way> ways = {},
                                      Strings strings = Strings::kQuestionMarks);

}  // namespace pq::json
