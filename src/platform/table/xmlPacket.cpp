#include "platform/table/xmlPacket.h"

#include <openssl/evp.h>

#include <climits>
#include <map>

#include "platform/library/library.h"
#include "platform/text/numbers.h"

namespace pq::table {
namespace {

// A null costs the table memory but the document nothing. These bound what a document can ask for.
constexpr size_t kValuesAlwaysAllowed = 1 << 20;
constexpr size_t kValuesPerByte = 4;

struct XmlType {
  std::string_view name;
  std::string_view subtype;  // Empty for any.
  FieldType type;
};

// In lower case; the first match holds.
constexpr XmlType kXmlTypes[] = {
    {"string", "fixedchar", FieldType::kFixedChar},
    {"string", "", FieldType::kString},
    {"string.uni", "", FieldType::kWideString},
    {"i1", "", FieldType::kSmallint},
    {"i2", "", FieldType::kSmallint},
    {"i4", "autoinc", FieldType::kAutoInc},
    {"i4", "", FieldType::kInteger},
    {"i8", "", FieldType::kLargeint},
    {"ui1", "", FieldType::kWord},
    {"ui2", "", FieldType::kWord},
    {"ui4", "", FieldType::kLargeint},
    {"r8", "money", FieldType::kCurrency},
    {"r8", "", FieldType::kFloat},
    {"fixed", "", FieldType::kBcd},
    {"boolean", "", FieldType::kBoolean},
    {"date", "", FieldType::kDate},
    {"time", "", FieldType::kTime},
    {"datetime", "", FieldType::kDateTime},
    {"bin.hex", "text", FieldType::kMemo},
    {"bin.hex", "", FieldType::kBlob},
};

Text AttributeOf(const xml::Element& element, const Text& name) {
  const Text* value = element.Find(name);
  return value ? *value : Text();
}

FieldType TypeOf(const xml::Element& element, const Text& fieldName) {
  const Text written = AttributeOf(element, "fieldtype"_t);
  const Text name = written.Lower();
  const Text subtype = AttributeOf(element, "SUBTYPE"_t).Lower();
  for (const XmlType& known : kXmlTypes) {
    if (known.name == name.Gbk() && (known.subtype.empty() || known.subtype == subtype.Gbk())) {
      return known.type;
    }
  }
  throw EDatabaseError(Format("不支持字段“%s”的类型 %s"_t, fieldName, written));
}

// From 20240229, 13:05:09250 or 20240229T13:05:09250 to the forms that ParseDateTime reads. All
// else is passed on as it is, to be read or refused there.
Text PunctuatedMoment(const Text& text) {
  const auto date = [](const Text& t) {
    return t.Size() == 8 && ParseInt(t) ? t.Left(4) + '-' + t.Mid(4, 2) + '-' + t.Mid(6) : t;
  };
  const auto time = [](const Text& t) {
    return t.Size() == 11 && ParseInt(t.Mid(6)) ? t.Left(8) + '.' + t.Mid(8) : t;
  };
  if (text.Contains('T')) return date(text.Before('T')) + ' ' + time(text.After('T'));
  return text.Contains(':') ? time(text) : date(text);
}

Text FromBase64(const Text& text, const Field& field) {
  Bytes digits = text.Gbk();
  std::erase_if(digits, [](unsigned char c) { return c <= ' '; });
  const size_t padding = digits.size() - (digits.find_last_not_of('=') + 1);
  Bytes bytes(digits.size(), '\0');
  const int size = digits.size() > INT_MAX || padding > 2
                       ? -1
                       : PQ_SYSTEM_FUNCTION("libcrypto.so.3", EVP_DecodeBlock)(
                             reinterpret_cast<unsigned char*>(bytes.data()),
                             reinterpret_cast<const unsigned char*>(digits.data()),
                             static_cast<int>(digits.size()));
  if (size < 0) throw EDatabaseError(Format("字段“%s”的值不是 Base64 编码"_t, field.name));
  bytes.resize(size - padding);
  return Text::FromGbk(bytes);
}

Text Decoded(const Text& text, const Field& field) {
  const Kind kind = KindOf(field.type);
  if (kind == Kind::kDateTime) return PunctuatedMoment(text);
  return kind == Kind::kBinary ? FromBase64(text, field) : text;
}

class PacketHandler final : public xml::Handler {
 public:
  explicit PacketHandler(size_t documentSize)
      : maxValues_(kValuesAlwaysAllowed + kValuesPerByte * documentSize) {}

  void StartElement(const xml::Element& element) override {
    if (open_.empty() && !SameText(element.name, "DATAPACKET"_t)) {
      throw EDatabaseError("XML 文档不是数据包"_t);
    }
    open_.push_back(element.name);
    if (IsAt({"ROWDATA"_t, "ROW"_t})) ReadRow(element);
    if (IsAt({"METADATA"_t, "FIELDS"_t, "FIELD"_t})) ReadField(element);
  }

  void EndElement(const Text&) override { open_.pop_back(); }

  Table TakeTable() {
    if (table_.FieldCount() == 0) throw EDatabaseError("数据包中没有字段定义"_t);
    return std::move(table_);
  }

 private:
  // Whether the open elements below the root are just these.
  bool IsAt(std::initializer_list<std::reference_wrapper<const Text>> path) const {
    return std::equal(open_.begin() + 1, open_.end(), path.begin(), path.end(), SameText);
  }

  void ReadField(const xml::Element& element) {
    if (table_.RowCount() > 0) throw EDatabaseError("数据包的字段定义必须在记录之前"_t);
    const Text attribute = AttributeOf(element, "attrname"_t);
    const Text* realName = element.Find("fieldname"_t);
    const Text name = realName ? *realName : attribute;
    const Text* width = element.Find("WIDTH"_t);
    const int field = table_.AddField({name, TypeOf(element, name), width ? ToInt(*width) : 0});
    if (attribute.IsEmpty() || !fieldsByAttribute_.emplace(attribute, field).second) {
      throw EDatabaseError(Format("字段“%s”的 attrname 缺失或重复"_t, name));
    }
  }

  void ReadRow(const xml::Element& element) {
    if ((table_.RowCount() + size_t{1}) * table_.FieldCount() > maxValues_) {
      throw EDatabaseError("数据包中的空值过多"_t);
    }
    const int row = table_.AppendRow();
    for (const xml::Attribute& attribute : element.attributes) {
      const auto found = fieldsByAttribute_.find(attribute.name);
      if (found == fieldsByAttribute_.end()) continue;
      table_.Set(row, found->second, Decoded(attribute.value, table_.FieldAt(found->second)));
    }
  }

  const size_t maxValues_;
  TextList open_;
  std::map<Text, int, LessIgnoringCase> fieldsByAttribute_;
  Table table_;
};

}  // namespace

Table FromXmlPacket(ByteView document, xml::Encoding encoding) {
  PacketHandler handler(document.size());
  xml::Parse(document, handler, encoding);
  return handler.TakeTable();
}

}  // namespace pq::table
