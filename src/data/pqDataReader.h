// Fills the datasets of a report from the XML and JSON documents of docs/report-data.md. A load
// that fails throws, and leaves the datasets and the data folder name as they were.
#pragma once

#include <functional>
#include <string_view>
#include <variant>

#include "data/readers/jsonMembers.h"
#include "platform/http/http.h"
#include "platform/xml/xmlReader.h"

namespace pq::pqClientDB {
class TpqClientDataSet;
}

namespace pq::pqDataReader {

// The host's number for the only format of remote detail data that there is.
inline constexpr int kXmlDataFormat = 0;

// Well-formed XML that is not report data.
class EXMLDataError : public xml::EXMLError {
 public:
  EXMLDataError(Text message, xml::Position where) : EXMLError(std::move(message)), where_(where) {}

  xml::Position Where() const { return where_; }

 private:
  xml::Position where_;
};

class TpqXmlDataReader {
 public:
  // Gives `dataset` the columns and rows of the document at `url`.
  static void LoadFromURL(pqClientDB::TpqClientDataSet& dataset, const Text& url,
                          int dataFormat = kXmlDataFormat);
  // The same for a document at hand.
  static void ParseXML(pqClientDB::TpqClientDataSet& dataset, ByteView document);
};

// A host's JSON document: a text of ours, or the host's own UTF-16, lent for the call that hands it
// over, which is then read without making a copy of it in GBK.
class JsonDocument {
 public:
  // Most documents are texts of ours.
  JsonDocument(Text text) : content_(std::move(text)) {}
  // `utf16` must stay while the document is read.
  static JsonDocument Borrowing(std::u16string_view utf16);

  // Null for a text of ours.
  const std::u16string_view* Utf16() const { return std::get_if<std::u16string_view>(&content_); }
  // Null for a lent text.
  const Text* OwnText() const { return std::get_if<Text>(&content_); }
  // A lent text converted, as Text::FromUtf16 converts it.
  Text ToText() const&;
  Text ToText() &&;

 private:
  JsonDocument() = default;

  std::variant<Text, std::u16string_view> content_;
};

class TpqJsonDataReader {
 public:
  // Answers the request for the detail rows, or throws.
  using Fetch = std::function<http::Response(const http::Request&)>;

  // Asks the server that the document names, with a progress window.
  TpqJsonDataReader();
  explicit TpqJsonDataReader(Fetch fetch) : fetch_(std::move(fetch)) {}

  // Gives `header` its one record and `detail` its rows, and sets the data folder name when the
  // document has one. A document without detail columns or address leaves `detail` untouched.
  // A text of ours is given up as soon as it is read, unless a dump of it is asked for.
  void LoadData(pqClientDB::TpqClientDataSet& header, pqClientDB::TpqClientDataSet& detail,
                JsonDocument document) const;

 private:
  Fetch fetch_;
};

}  // namespace pq::pqDataReader
