// libmdb trusts its input, so it runs only in an isolated process. That process frees nothing, and
// reports what it found as MessagePack: for each request null, or the columns and the rows.
#include "platform/access/accessFile.h"

#include <mdbtools.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/access/isolation.h"

namespace pq::access {
namespace {

using Json = nlohmann::json;

constexpr size_t kBaseMemory = 256 << 20;
constexpr size_t kMemoryPerFileByte = 8;
// A print waits that long, and a little more, for a reader that does not answer.
constexpr std::chrono::seconds kTimeLimit{5};

// A long value's field: its size with two flags, the address of its first piece, four spare bytes,
// and the value itself if it is short.
constexpr uint32_t kInField = 0x8000'0000;
constexpr uint32_t kInOnePiece = 0x4000'0000;
constexpr size_t kWordSize = 4;

void Require(bool isSound) {
  if (!isSound) throw std::runtime_error("damaged");
}

uint32_t WordAt(ByteView bytes, size_t position) {
  Require(position + kWordSize <= bytes.size());
  return mdb_get_int32(const_cast<char*>(bytes.data()), position);
}

ByteView PartOfPage(const MdbHandle& file, const void* page, size_t start, size_t size) {
  const size_t pageSize = file.fmt->pg_size;
  Require(start <= pageSize && size <= pageSize - start);
  return {static_cast<const char*>(page) + start, size};
}

// Valid until the next call.
ByteView PieceAt(MdbHandle& file, uint32_t address) {
  void* page = nullptr;
  int start = 0;
  size_t size = 0;
  Require(mdb_find_pg_row(&file, address, &page, &start, &size) == 0);
  Require(mdb_get_byte(page, 0) == MDB_PAGE_DATA);
  return PartOfPage(file, page, start, size);
}

// Each piece begins with the address of the next.
Bytes JoinPieces(MdbHandle& file, uint32_t address, size_t size) {
  Bytes value;
  std::set<uint32_t> visited;
  while (value.size() < size) {
    Require(address != 0 && visited.insert(address).second);
    const ByteView piece = PieceAt(file, address);
    address = WordAt(piece, 0);
    value += piece.substr(kWordSize);
  }
  return value;
}

// libmdb's own reader follows a loop of pieces for ever, and is silent when they end too soon.
Bytes LongValue(MdbHandle& file, ByteView field) {
  Require(field.size() >= MDB_MEMO_OVERHEAD);
  const uint32_t head = WordAt(field, 0);
  const uint32_t address = WordAt(field, kWordSize);
  const size_t size = head & ~(kInField | kInOnePiece);
  if (size == 0) return {};
  Bytes value = head & kInField      ? Bytes(field.substr(MDB_MEMO_OVERHEAD))
                : head & kInOnePiece ? Bytes(PieceAt(file, address))
                                     : JoinPieces(file, address, size);
  Require(value.size() >= size);
  value.resize(size);
  return value;
}

std::string ToUtf8(MdbHandle& file, ByteView stored) {
  constexpr size_t kMostUtf8BytesPerByte = 3;
  std::string text(stored.size() * kMostUtf8BytesPerByte + 1, '\0');
  text.resize(mdb_unicode2ascii(&file, stored.data(), stored.size(), text.data(), text.size()));
  return text;
}

Json Blob(ByteView bytes) { return Json::binary({bytes.begin(), bytes.end()}); }

// Of the row fetched last.
Json ValueOf(MdbHandle& file, const MdbColumn& column) {
  if (column.cur_value_len == 0) return nullptr;
  const ByteView field =
      PartOfPage(file, file.pg_buf, column.cur_value_start, column.cur_value_len);
  switch (column.col_type) {
    case MDB_BINARY:
      return Blob(field);
    case MDB_OLE:
      return Blob(LongValue(file, field));
    case MDB_TEXT:
      return ToUtf8(file, field);
    case MDB_MEMO:
      return ToUtf8(file, LongValue(file, field));
    default:
      return mdb_col_to_string(&file, file.pg_buf, column.cur_value_start, column.col_type,
                               column.cur_value_len);
  }
}

template <class Item, size_t N>
Item* FindNamed(const GPtrArray& items, char (Item::*name)[N], const std::string& wanted) {
  for (guint i = 0; i < items.len; ++i) {
    auto* const item = static_cast<Item*>(items.pdata[i]);
    if (g_ascii_strcasecmp(item->*name, wanted.c_str()) == 0) return item;
  }
  return nullptr;
}

Json ReportTable(MdbHandle& file, const TableRequest& request) {
  MdbCatalogEntry* const entry =
      FindNamed(*file.catalog, &MdbCatalogEntry::object_name, request.name);
  if (!entry) return nullptr;
  MdbTableDef* const table = mdb_read_table(entry);
  Require(table && mdb_read_columns(table));

  Json names = Json::array();
  std::vector<const MdbColumn*> columns;
  for (const std::string& name : request.columns) {
    if (const MdbColumn* const column = FindNamed(*table->columns, &MdbColumn::name, name)) {
      names.push_back(name);
      columns.push_back(column);
    }
  }

  Json rows = Json::array();
  for (mdb_rewind_table(table); mdb_fetch_row(table);) {
    Json& row = rows.emplace_back(Json::array());
    for (const MdbColumn* const column : columns) row.push_back(ValueOf(file, *column));
  }
  // libmdb passes over the pages and rows that it cannot make sense of.
  Require(rows.size() >= table->num_rows);
  return {{"columns", std::move(names)}, {"rows", std::move(rows)}};
}

Bytes ReportTables(ByteView content, const std::vector<TableRequest>& requests) {
  // It would make libmdb deliver something else than UTF-8.
  unsetenv("MDBICONV");
  MdbHandle* const file =
      mdb_open_buffer(const_cast<char*>(content.data()), content.size(), MDB_NOFLAGS);
  Require(file && mdb_read_catalog(file, MDB_TABLE));
  Json tables = Json::array();
  for (const TableRequest& request : requests) tables.push_back(ReportTable(*file, request));
  Bytes report;
  Json::to_msgpack(tables, report);
  return report;
}

sql::Value ReportedValue(const Json& value) {
  if (value.is_binary()) return Bytes(value.get_binary().begin(), value.get_binary().end());
  if (value.is_string()) return Text::FromUtf8(value.get_ref<const std::string&>());
  return {};
}

std::optional<Table> ReportedTable(const Json& report) {
  if (report.is_null()) return std::nullopt;
  Table table{.columns = report.at("columns").get<std::vector<std::string>>()};
  for (const Json& values : report.at("rows")) {
    std::vector<sql::Value>& row = table.rows.emplace_back();
    for (const Json& value : values) row.push_back(ReportedValue(value));
  }
  return table;
}

}  // namespace

bool IsAccessFile(ByteView content) {
  constexpr size_t kSignaturePosition = 4;
  const ByteView signature = content.substr(std::min(kSignaturePosition, content.size()));
  return signature.starts_with("Standard Jet DB") || signature.starts_with("Standard ACE DB");
}

std::vector<std::optional<Table>> ReadTables(ByteView content,
                                             const std::vector<TableRequest>& requests) {
  const std::optional<Bytes> report = RunIsolated(
      [&] { return ReportTables(content, requests); },
      {.memory = kBaseMemory + kMemoryPerFileByte * content.size(), .time = kTimeLimit});
  if (!report) throw Exception("文件已损坏，无法完整读出"_t);
  std::vector<std::optional<Table>> tables;
  for (const Json& table : Json::from_msgpack(*report)) tables.push_back(ReportedTable(table));
  return tables;
}

}  // namespace pq::access
