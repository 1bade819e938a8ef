#include "platform/version/version.h"

#include <elf.h>

#include <cstring>

#include "platform/files/files.h"
#include "platform/library/ownFile.h"

#define PQ_VERSION_SECTION ".pq_version"

namespace pq::version {
namespace {

// Lines of UTF-8, which `readelf -p .pq_version` shows too.
// clang-format off
[[gnu::section(PQ_VERSION_SECTION), gnu::used]] const char kOwnBlock[] =
    "Translation=080403a8\n"
    "FileDescription=单据打印组件\n"
    "FileVersion=" PQ_VERSION "\n"
    "InternalName=" PQ_RELEASE_DATE "\n"
    "ProductName=" PQ_PRODUCT "\n"
    "ProductVersion=" PQ_VERSION "\n";
// clang-format on

Block ParseBlock(ByteView bytes) {
  Block block;
  for (const Text& line : Text::FromUtf8(bytes.substr(0, bytes.find('\0'))).Lines()) {
    block.emplace(line.Before('='), line.After('='));
  }
  return block;
}

// Cut to what the file holds.
ByteView Slice(ByteView file, uint64_t offset, uint64_t size = ByteView::npos) {
  return offset <= file.size() ? file.substr(offset, size) : ByteView();
}

// All zeros when the bytes are too few.
template <class Record>
Record RecordAt(ByteView bytes, size_t index = 0) {
  Record record{};
  const ByteView stored = Slice(bytes, index * sizeof record, sizeof record);
  if (stored.size() == sizeof record) std::memcpy(&record, stored.data(), sizeof record);
  return record;
}

ByteView FindSection(ByteView file, ByteView name) {
  const auto header = RecordAt<Elf64_Ehdr>(file);
  if (!file.starts_with(ELFMAG) || header.e_ident[EI_CLASS] != ELFCLASS64) return {};
  const ByteView table = Slice(file, header.e_shoff);
  const ByteView names = Slice(file, RecordAt<Elf64_Shdr>(table, header.e_shstrndx).sh_offset);
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const auto section = RecordAt<Elf64_Shdr>(table, i);
    const ByteView found = Slice(names, section.sh_name, name.size() + 1);
    if (found.starts_with(name) && found.ends_with('\0')) {
      return Slice(file, section.sh_offset, section.sh_size);
    }
  }
  return {};
}

}  // namespace

std::optional<Block> Read(const Path& file) {
  // An update may have replaced the file since this code was loaded from it.
  if (file == library::OwnFile()) return ParseBlock(kOwnBlock);
  try {
    const Bytes content = files::Read(file);
    const ByteView section = FindSection(content, PQ_VERSION_SECTION);
    if (!section.empty()) return ParseBlock(section);
  } catch (const files::EFileError&) {
    // A file that cannot be read has no version.
  }
  return std::nullopt;
}

}  // namespace pq::version
