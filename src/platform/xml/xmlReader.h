// Reads an XML document as a series of events.
#pragma once

#include <span>

#include "platform/core/exception.h"

namespace pq::xml {

// The document is not well-formed; the message gives the line and column.
PQ_EXCEPTION(EXMLError, Exception);

inline constexpr int kMaxDepth = 256;

struct Attribute {
  Text name;
  Text value;
};

// Borrowed for one call.
struct Element {
  const Text& name;
  std::span<const Attribute> attributes;  // In document order.

  // The value of the attribute, its name compared without regard to case; null when absent.
  const Text* Find(const Text& attribute) const;
};

// Both count from 1.
struct Position {
  int line = 0;
  int column = 0;
};

class Locator {
 public:
  // Where the current event begins.
  virtual Position Where() const = 0;

 protected:
  ~Locator() = default;
};

// What a handler throws ends the reading and reaches the caller of Parse.
class Handler {
 public:
  virtual ~Handler() = default;

  // The locator is valid until Parse returns.
  virtual void StartDocument(const Locator&) {}
  virtual void StartElement(const Element& element) = 0;
  // All the text between two tags in one piece, blanks included; never empty.
  virtual void Characters(const Text&) {}
  virtual void EndElement(const Text& /*name*/) {}
};

enum class Encoding {
  // By the byte-order mark or the declaration (GBK, GB2312, GB18030, UTF-8, UTF-16, ISO-8859-1).
  // Without either: UTF-8, or GBK when the bytes are no UTF-8.
  kDetect,
  // Whatever the document declares.
  kGbk,
  kUtf8,
};

// As it is written; empty when the document does not begin with a declaration that names one.
Text DeclaredEncoding(ByteView document);

// Refuses entity declarations and nesting beyond kMaxDepth, and fetches nothing.
void Parse(ByteView document, Handler& handler, Encoding encoding = Encoding::kDetect);

}  // namespace pq::xml
