#pragma once

#include "platform/text/text.h"

namespace pq::vlXMLObject {

// Writes elements and attributes in GBK, one indented tag a line.
class TvlXMLWriter {
 public:
  // Without a line break.
  static const Text& DeclarationText();

  void WriteDeclaration();
  void StartElement(const Text& name);
  // Adds to the start tag just written.
  void WriteAttribute(const Text& name, const Text& value);
  void EndElement();

  const Text& Output() const { return output_; }

 private:
  void Indent();

  Text output_;
  TextList openElements_;
  bool startTagOpen_ = false;
};

}  // namespace pq::vlXMLObject
