/*
 * Appends records to a byte buffer. Begin writes a header with the size 0, and each field passes
 * through Extend, which also updates that size, so a record needs no closing step.
 */
#include "platform/workbook/records.h"

#include "platform/core/exception.h"

namespace pq::workbook {
namespace {

constexpr size_t kHeaderSize = 4;
constexpr size_t kMaxFieldsSize = 8224;

}  // namespace

RecordStream& RecordStream::Begin(RecordType type) {
  bytes_.append(kHeaderSize, '\0');
  fieldsStart_ = Size();
  Store(fieldsStart_ - kHeaderSize, static_cast<uint16_t>(type), 2);
  return *this;
}

RecordStream& RecordStream::Chars(std::u16string_view chars) {
  const size_t start = Extend(2 * chars.size());
  for (size_t i = 0; i < chars.size(); ++i) Store(start + 2 * i, chars[i], 2);
  return *this;
}

// The length has one byte, so the text may have at most 255 UTF-16 units.
RecordStream& RecordStream::ShortString(const Text& text) {
  const std::u16string chars = text.ToUtf16();
  return U8(chars.size()).U8(kWideChars).Chars(chars);
}

RecordStream& RecordStream::String(const Text& text) {
  const std::u16string chars = text.ToUtf16();
  return U16(chars.size()).U8(kWideChars).Chars(chars);
}

size_t RecordStream::Room() const { return kMaxFieldsSize - (Size() - fieldsStart_); }

RecordStream& RecordStream::Put(uint64_t value, size_t size) {
  Store(Extend(size), value, size);
  return *this;
}

// Returns where the new bytes begin.
size_t RecordStream::Extend(size_t size) {
  // A field is not split here. A caller with more data must check Room and begin a kContinue
  // record.
  Assert(size <= Room());
  bytes_.append(size, '\0');
  Store(fieldsStart_ - 2, Size() - fieldsStart_, 2);
  return Size() - size;
}

void RecordStream::Store(size_t position, uint64_t value, size_t size) {
  // The lowest byte comes first: 0x0809 is stored as 09 08.
  for (size_t i = 0; i < size; ++i) bytes_[position + i] = static_cast<char>(value >> 8 * i);
}

}  // namespace pq::workbook
