/*
 * Turns tables into binary packets and reads them back, handing XML packets to their own reader. A
 * binary packet is a signature, a version, the fields and then the values row by row, with no
 * separators, so the writer and BinaryReader must agree on every step and its order. Numbers have
 * a variable length, and each name or value is a block led by its size. Packets from elsewhere
 * have their values checked; those of FromOwnPacket are taken as held.
 */
#include "platform/table/packet.h"

#include <climits>

#include "platform/files/files.h"
#include "platform/table/valueBytes.h"
#include "platform/table/xmlPacket.h"
#include "platform/text/encodings.h"

namespace pq::table {
namespace {

constexpr ByteView kSignature = "PQDP";
constexpr uint32_t kVersion = 1;

// Seven bits of a number go in each byte, lowest first; 128 is added to a byte when more follow.
constexpr uint32_t kDigitBits = 7;
constexpr uint32_t kMoreDigits = 1 << kDigitBits;

// 300 becomes the bytes 172 and 2: 300 % 128 + 128, then 300 >> 7.
void WriteNumber(Bytes& packet, size_t number) {
  for (; number >= kMoreDigits; number >>= kDigitBits) {
    packet += static_cast<char>(number % kMoreDigits + kMoreDigits);
  }
  packet += static_cast<char>(number);
}

// The size is written plus one, so that 0 can stand for null and 1 for an empty value.
void WriteBlock(Bytes& packet, std::optional<ByteView> bytes) {
  WriteNumber(packet, bytes ? bytes->size() + 1 : 0);
  if (bytes) packet += *bytes;
}

[[noreturn]] void FailDamaged() { throw EDatabaseError("数据包不完整或已损坏"_t); }

enum class Values { kChecked, kAsHeld };

// `rest_` is what has not been read yet and shrinks with each Take, so a reader serves for one
// Read. The packet must stay alive until then; the table copies what it keeps.
class BinaryReader {
 public:
  BinaryReader(ByteView afterSignature, Values values) : rest_(afterSignature), values_(values) {}

  Table Read() {
    if (const int version = Number(); version != kVersion) {
      throw EDatabaseError(Format("不支持版本为 %d 的数据包"_t, version));
    }
    Table table;
    // AddField refuses empty or repeated names and types without a kind, so the fields are checked
    // here in both modes.
    for (int count = Number(); count > 0; --count) table.AddField(ReadField());
    const int rowCount = Number();
    // Even a null takes a byte.
    if (int64_t{rowCount} * table.FieldCount() > std::ssize(rest_)) FailDamaged();
    // Must follow the check above, or a row count with no data behind it could claim a huge amount
    // of memory. One million rows of 10 fields need at least 10,000,000 more bytes.
    table.ReserveRows(rowCount);
    for (int row = 0; row < rowCount; ++row) ReadRow(table);
    if (!rest_.empty()) FailDamaged();
    return table;
  }

 private:
  // All reading passes through here, so this one check keeps it within the packet.
  ByteView Take(size_t count) {
    if (count > rest_.size()) FailDamaged();
    const ByteView taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

  int Number() {
    uint64_t number = 0;
    // At most five digits, with shifts from 0 to 28. A number above INT_MAX, or a fifth digit that
    // announces another, ends in FailDamaged.
    for (uint32_t shift = 0; shift < 32; shift += kDigitBits) {
      const uint8_t digit = Take(1)[0];
      number |= uint64_t{digit % kMoreDigits} << shift;
      if (number > INT_MAX) break;
      if (digit < kMoreDigits) return static_cast<int>(number);
    }
    FailDamaged();
  }

  std::optional<ByteView> Block() {
    const int sizePlusOne = Number();
    if (sizePlusOne == 0) return std::nullopt;
    return Take(sizePlusOne - 1);
  }

  Field ReadField() {
    Field field;
    field.name = Text::FromGbk(Block().value_or(ByteView()));
    field.type = static_cast<FieldType>(Number());
    field.size = Number();
    return field;
  }

  void ReadRow(Table& table) {
    const int row = table.AppendRow();
    for (int field = 0; field < table.FieldCount(); ++field) {
      const auto bytes = Block();
      if (values_ == Values::kAsHeld) {
        table.PutHeldBytes(row, field, bytes);
        continue;
      }
      // AppendRow has already made the value null.
      if (!bytes) continue;
      const Kind kind = KindOf(table.Fields()[field].type);
      // ValueOf reads as many bytes as the kind demands, whatever the block holds, so the sizes
      // must agree first. Texts and binary values pass with any size.
      if (bytes->size() != FixedSize(kind).value_or(bytes->size())) FailDamaged();
      table.Set(row, field, ValueOf(*bytes, kind));
    }
  }

  ByteView rest_;
  const Values values_;
};

bool LooksLikeXml(ByteView packet) {
  // Only this function's own view is moved past the mark; the XML reader still gets the whole
  // packet.
  packet = encodings::WithoutUtf8Mark(packet);
  const size_t first = packet.find_first_not_of(" \t\r\n");
  return first != ByteView::npos && packet[first] == '<';
}

}  // namespace

Bytes ToPacket(const Table& table) {
  Bytes packet(kSignature);
  WriteNumber(packet, kVersion);
  WriteNumber(packet, table.FieldCount());
  for (const Field& field : table.Fields()) {
    WriteBlock(packet, field.name.Gbk());
    WriteNumber(packet, static_cast<size_t>(field.type));
    WriteNumber(packet, field.size);
  }
  WriteNumber(packet, table.RowCount());
  for (int row = 0; row < table.RowCount(); ++row) {
    for (int field = 0; field < table.FieldCount(); ++field) {
      WriteBlock(packet, table.BytesAt(row, field));
    }
  }
  return packet;
}

Table FromPacket(ByteView packet) {
  if (packet.starts_with(kSignature)) {
    return BinaryReader(packet.substr(kSignature.size()), Values::kChecked).Read();
  }
  if (LooksLikeXml(packet)) return FromXmlPacket(packet, xml::Encoding::kDetect);
  throw EDatabaseError("无法识别的数据包格式"_t);
}

Table FromOwnPacket(ByteView packet) {
  Assert(packet.starts_with(kSignature));
  // Skips the size check and Fitted, so the bytes must be just what a table held.
  return BinaryReader(packet.substr(kSignature.size()), Values::kAsHeld).Read();
}

Table FromVariant(const Variant& packet) {
  if (const auto* blob = packet.As<Variant::Blob>()) return FromPacket(blob->bytes);
  // A text has been decoded already, so the encoding that it declares no longer holds.
  if (const auto* text = packet.As<Text>()) return FromXmlPacket(text->Gbk(), xml::Encoding::kGbk);
  throw EDatabaseError("数据包必须是字节数组或 XML 文本"_t);
}

void SaveToFile(const Table& table, const Path& file) {
  // A data file only carries a bill from one call to the next.
  files::ReplaceAtomically(file, ToPacket(table), files::Durability::kCached);
}

Table LoadFromFile(const Path& file) { return FromPacket(files::Read(file)); }

}  // namespace pq::table
