#include "foundation/vlXMLWriter.h"

#include "platform/core/exception.h"

namespace pq::vlXMLObject {
namespace {

// None of these bytes can be the second of a character.
void AppendEscaped(Text& output, const Text& value) {
  char previous = '\0';
  for (const char byte : value.Gbk()) {
    if (byte == '\n' && previous != '\r') output += '\r';
    previous = byte;
    if (byte == '&') {
      output += "&amp;"_t;
    } else if (byte == '<') {
      output += "&lt;"_t;
    } else if (byte == '>') {
      output += "&gt;"_t;
    } else if (byte == '"') {
      output += "&quot;"_t;
    } else {
      output += byte;
    }
  }
}

}  // namespace

const Text& TvlXMLWriter::DeclarationText() { return R"(<?xml version="1.0" encoding="GBK"?>)"_t; }

void TvlXMLWriter::WriteDeclaration() { output_ += DeclarationText() + '\n'; }

void TvlXMLWriter::StartElement(const Text& name) {
  if (std::exchange(startTagOpen_, true)) output_ += ">\n"_t;
  Indent();
  output_ += "<"_t + name;
  openElements_.push_back(name);
}

void TvlXMLWriter::WriteAttribute(const Text& name, const Text& value) {
  Assert(startTagOpen_);
  output_ += " "_t + name + "=\""_t;
  AppendEscaped(output_, value);
  output_ += '"';
}

void TvlXMLWriter::EndElement() {
  Assert(!openElements_.empty());
  const Text name = std::move(openElements_.back());
  openElements_.pop_back();
  if (std::exchange(startTagOpen_, false)) {
    output_ += "/>\n"_t;
  } else {
    Indent();
    output_ += "</"_t + name + ">\n"_t;
  }
}

void TvlXMLWriter::Indent() { output_ += Text::Repeat(' ', 2 * openElements_.size()); }

}  // namespace pq::vlXMLObject
