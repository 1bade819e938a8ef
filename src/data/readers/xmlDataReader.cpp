/*
 * Downloads an XML report and turns it into the table of a dataset. ReadTable settles the encoding
 * and runs the parser, whose events drive TpqSAXToDBHandler: column definitions add fields to the
 * builder and enter columns_, where the elements of each row are then looked up. Values are taken
 * from text_ at the end tag. The dataset is replaced only after the whole document has been read.
 */
#include <algorithm>
#include <limits>
#include <map>

#include "base/pqProgressor.h"
#include "data/pqClientDB.h"
#include "data/pqDataReader.h"
#include "data/readers/download.h"
#include "data/readers/tableBuilder.h"
#include "foundation/vlLog.h"
#include "platform/core/scope.h"
#include "platform/files/files.h"
#include "platform/text/encodings.h"
#include "platform/text/numbers.h"

namespace pq::pqDataReader {
namespace {

constexpr int kWidthWhenUnreadable = 255;
constexpr size_t kDateSize = 10;

// The values of "ColumnDataType" that change a text.
constexpr int kFirstDecimalType = 2;
constexpr int kLastDecimalType = 4;
constexpr int kDateType = 5;

// Cuts; it neither rounds nor pads.
Text TrimDecimals(const Text& text, int fixedLen) {
  const size_t point = text.Find('.');
  if (fixedLen < 0 || point == Text::npos) return text;
  // "12.345" with a fixedLen of 2 keeps 2 + 1 + 2 = 5 bytes, "12.34"; with 0 the point goes too
  // and "12" is left.
  return text.Truncated(fixedLen == 0 ? point : point + 1 + fixedLen);
}

struct TpqFieldInfo {
  Text Shown(const Text& value) const {
    if (dataType >= kFirstDecimalType && dataType <= kLastDecimalType) {
      return TrimDecimals(value, fixedLen);
    }
    return dataType == kDateType ? value.Truncated(kDateSize) : value;
  }

  Text caption;
  Text rowElement;
  int width = 0;
  int dataType = 0;
  int fixedLen = 0;
  int fieldIndex = 0;
};

// Each "Table1" element defines a column, and each "Table2" element after them is a row.
class TpqSAXToDBHandler final : public xml::Handler {
 public:
  explicit TpqSAXToDBHandler(int tagCount) : progress_("正在解析XML"_t, tagCount) {}

  table::Table TakeTable() { return builder_.Take(); }

  void StartDocument(const xml::Locator& locator) override { locator_ = &locator; }
  void StartElement(const xml::Element& element) override {
    WithPosition([&] { Begin(element.name); });
    // Cleared so that an empty element does not take over the text of the one before it.
    text_ = {};
  }
  void Characters(const Text& text) override { text_ = text; }
  void EndElement(const Text& name) override {
    // A start and an end tag, to match tagCount, which counts opening angle brackets. An element
    // closed within its own tag has just one, so the sum can pass the maximum, and EndInRow caps
    // it.
    tagsRead_ += 2;
    WithPosition([&] {
      if (state_ == State::kColumns) EndInColumn(name);
      if (openRows_ > 0) EndInRow(name);
    });
  }

 private:
  enum class State { kBeforeColumns, kColumns, kRows };

  // Adds the parser's position to an error. It reads locator_, so StartDocument has to come first.
  void WithPosition(const auto& action) const {
    try {
      action();
    } catch (const Exception& error) {
      throw EXMLDataError(error.Message(), locator_->Where());
    }
  }

  void Begin(const Text& name) {
    if (SameText(name, "Table1"_t)) {
      if (state_ == State::kRows) throw Exception("Table1标签发生次序异常"_t);
      state_ = State::kColumns;
      // A definition that lacks an element must not inherit it from the column before.
      column_ = {};
    } else if (SameText(name, "Table2"_t)) {
      // Fields must exist before rows, as the builder charges a row by them.
      if (columns_.empty()) throw Exception("Table2标签发生次序异常"_t);
      state_ = State::kRows;
      builder_.AppendRow();
      ++openRows_;
    }
  }

  void EndInColumn(const Text& name) {
    if (SameText(name, "ReportName"_t)) {
      column_.caption = text_;
    } else if (SameText(name, "SpFieldName"_t)) {
      column_.rowElement = text_;
    } else if (SameText(name, "ColumnWidth"_t)) {
      // An unreadable width becomes 255, while a missing element leaves 0, which means no limit.
      column_.width = ParseInt(text_).value_or(kWidthWhenUnreadable);
    } else if (SameText(name, "ColumnDataType"_t)) {
      column_.dataType = ParseInt(text_).value_or(0);
    } else if (SameText(name, "FixedLen"_t)) {
      // Missing or unreadable, it is 0, which drops the decimals of a decimal column; a negative
      // length keeps them all.
      column_.fixedLen = ParseInt(text_).value_or(0);
    } else if (SameText(name, "Table1"_t)) {
      AddColumn();
    }
  }

  void AddColumn() {
    const Text name = MakeUniqueFieldName(builder_.Table(), column_.caption);
    try {
      column_.fieldIndex = builder_.AddField(name, column_.width);
    } catch (const Exception& error) {
      TextList names;
      for (const table::Field& field : builder_.Table().Fields()) names.push_back(field.name);
      throw Exception(Format("添加字段“%s”定义失败，%s，已有字段：%s"_t, name, error.Message(),
                             Join(names, ","_t)));
    }
    // Kept only after AddField has given the fieldIndex. Several columns may show the same row
    // element, hence a multimap.
    columns_.emplace(column_.rowElement, column_);
  }

  void EndInRow(const Text& name) {
    if (SameText(name, "Table2"_t)) {
      --openRows_;
      progress_.SetPosition(static_cast<int>(std::min<int64_t>(tagsRead_, progress_.Max())));
      return;
    }
    for (auto [column, end] = columns_.equal_range(name); column != end; ++column) {
      builder_.Set(column->second.fieldIndex, column->second.Shown(text_));
    }
  }

  pqProgressor::TpqProgressor progress_;
  int64_t tagsRead_ = 0;
  const xml::Locator* locator_ = nullptr;
  State state_ = State::kBeforeColumns;
  int openRows_ = 0;
  Text text_;
  TpqFieldInfo column_;                                          // The one being defined.
  std::multimap<Text, TpqFieldInfo, LessIgnoringCase> columns_;  // By row element.
  TableBuilder builder_;
};

// A few GBK characters also pass for two-byte UTF-8, so only longer sequences count as evidence.
bool IsChineseInUtf8(ByteView piece) {
  // Lead bytes from 0xE0 begin sequences of three or more bytes, the length of common Chinese
  // characters in UTF-8. The byte is taken as unsigned, since a plain char may be negative here.
  const auto beginsLongSequence = [](unsigned char byte) { return byte >= 0xE0; };
  return encodings::IsValidUtf8(piece) &&
         std::any_of(piece.begin(), piece.end(), beginsLongSequence);
}

// For servers that put GBK texts into a document that should be UTF-8. In neither encoding can an
// angle bracket be part of another character.
Bytes MixedTextsToGbk(ByteView document) {
  Bytes gbk;
  while (!document.empty()) {
    // The search starts at 1 to pass the bracket that opens this piece; from 0 the piece would be
    // empty and the loop would not end. Without a further bracket the piece is the rest.
    const ByteView piece = document.substr(0, document.find_first_of("<>", 1));
    gbk += IsChineseInUtf8(piece) ? encodings::Utf8ToGbk(piece) : Bytes(piece);
    document.remove_prefix(piece.size());
  }
  return gbk;
}

table::Table ReadTable(ByteView document) {
  document = encodings::WithoutUtf8Mark(document);
  const Text encoding = xml::DeclaredEncoding(document);
  const bool isGbk = vlUtils::TextInArray(encoding, {"GBK"_t, "GB2312"_t});
  if (!isGbk && !vlUtils::TextInArray(encoding, {"UTF-8"_t, ""_t})) {
    throw EXMLDataError(Format("不支持XML编码“%s”"_t, encoding), {.line = 1, .column = 1});
  }

  const int64_t tagCount = std::count(document.begin(), document.end(), '<');
  TpqSAXToDBHandler handler(
      static_cast<int>(std::min<int64_t>(tagCount, std::numeric_limits<int>::max())));
  if (isGbk) {
    xml::Parse(document, handler, xml::Encoding::kGbk);
  } else if (encodings::IsValidUtf8(document)) {
    xml::Parse(document, handler, xml::Encoding::kUtf8);
  } else {
    // A single GBK text can make the whole document invalid as UTF-8, so it is converted piece by
    // piece and parsed as GBK, although it does not declare that.
    xml::Parse(MixedTextsToGbk(document), handler, xml::Encoding::kGbk);
  }
  return handler.TakeTable();
}

}  // namespace

void TpqXmlDataReader::LoadFromURL(pqClientDB::TpqClientDataSet& dataset, const Text& url,
                                   int dataFormat) {
  const bool isDebugging = IsDebugSwitchOn("DebugLoadFromURL"_t);
  // Logs on the way out, so a failed download or a rejected format is logged too.
  const OnExit log([&] {
    if (isDebugging) vlLog::GetLog().LogDebug(Format("LoadFromURL=“%s”"_t, WithoutPasswords(url)));
  });
  if (dataFormat != kXmlDataFormat) throw Exception("不支持的远程数据格式"_t);

  const Bytes document = HTTPGet(url);
  // Saved before parsing, so that a document that fails to parse can still be examined.
  if (isDebugging) {
    SaveDebugFile(".xml", document);
  }
  ParseXML(dataset, document);
}

void TpqXmlDataReader::ParseXML(pqClientDB::TpqClientDataSet& dataset, ByteView document) {
  table::Table data = document.empty() ? table::Table() : ReadTable(document);
  // Columns without rows are accepted; an empty document ends here like one without columns.
  if (data.FieldCount() == 0) throw Exception("没有下载到任何数据"_t);
  dataset.SetData(std::move(data));
}

}  // namespace pq::pqDataReader
