// The records of which the BIFF8 stream in an .xls file is made: a type, a size and little-endian
// fields. Only for the writer of such files.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/text/text.h"

namespace pq::workbook {

enum class RecordType : uint16_t {
  kEof = 0x000A,
  kHorizontalPageBreaks = 0x001B,
  kDate1904 = 0x0022,
  kLeftMargin = 0x0026,
  kRightMargin = 0x0027,
  kTopMargin = 0x0028,
  kBottomMargin = 0x0029,
  kFont = 0x0031,
  kContinue = 0x003C,
  kWindow1 = 0x003D,
  kCodePage = 0x0042,
  kDefColWidth = 0x0055,
  kColInfo = 0x007D,
  kWsBool = 0x0081,
  kBoundSheet = 0x0085,
  kPalette = 0x0092,
  kSetup = 0x00A1,
  kXf = 0x00E0,
  kMergeCells = 0x00E5,
  kSst = 0x00FC,
  kLabelSst = 0x00FD,
  kDimensions = 0x0200,
  kBlank = 0x0201,
  kNumber = 0x0203,
  kRow = 0x0208,
  kWindow2 = 0x023E,
  kStyle = 0x0293,
  kFormat = 0x041E,
  kBof = 0x0809,
};

// The flag before characters of two bytes each.
inline constexpr uint8_t kWideChars = 1;

// Each field goes to the record that was begun last.
class RecordStream {
 public:
  RecordStream& Begin(RecordType type);

  RecordStream& U8(uint64_t value) { return Put(value, 1); }
  RecordStream& U16(uint64_t value) { return Put(value, 2); }
  RecordStream& U32(uint64_t value) { return Put(value, 4); }
  RecordStream& Double(double value) { return Put(std::bit_cast<uint64_t>(value), 8); }
  RecordStream& Chars(std::u16string_view chars);
  // With their length in one byte, and in two.
  RecordStream& ShortString(const Text& text);
  RecordStream& String(const Text& text);

  // How many more bytes the record takes.
  size_t Room() const;
  size_t Size() const { return bytes_.size(); }
  ByteView Content() const { return bytes_; }
  void PatchU32(size_t position, uint64_t value) { Store(position, value, 4); }

 private:
  RecordStream& Put(uint64_t value, size_t size);
  size_t Extend(size_t size);
  void Store(size_t position, uint64_t value, size_t size);

  Bytes bytes_;
  size_t fieldsStart_ = 0;
};

}  // namespace pq::workbook
