// The database stores: connecting, and the styles themselves.
#include "base/pqUtils.h"
#include "foundation/vlLog.h"
#include "platform/compression/lzhuf.h"
#include "platform/sql/causes.h"
#include "platform/text/commaText.h"
#include "store/pqStore.h"
#include "store/styleDatabase.h"
#include "store/styleEntries.h"

namespace pq::pqStore {
namespace {

// id is the template's key in printqvk and the PID of its numbered styles in printmode.
// selectedStyle is the stored choice, which SelectedStyle may override.
struct TemplateRow {
  int64_t id;
  int selectedStyle;
};

// Strips spaces, but no other white space, from both ends; a blank path means the default data
// folder. For "  /srv/data " first is 2 and the last kept position 10, which leaves 9 characters.
Path StoreFolder(const Path& dataPath) {
  const std::string& name = dataPath.native();
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return pqUtils::DataDir();
  return name.substr(first, name.find_last_not_of(' ') + 1 - first);
}

// With style index 0, the template's key.
Text StoredName(const Text& name, int styleIndex = 0) {
  return pqUtils::MakeTemplateName(name, "QVK"_t, styleIndex);
}

// Where several rows have the name, the lowest ID wins, so loading and saving agree on the row.
// NOCASE folds ASCII letters only.
std::optional<TemplateRow> FindTemplate(sql::Database& database, const Text& name) {
  sql::Query row =
      database.Select("SELECT ID, FSetId FROM printqvk WHERE FNames = ? COLLATE NOCASE ORDER BY ID",
                      {StoredName(name)});
  if (!row.Next()) return std::nullopt;
  return TemplateRow{row.Int64At(0), row.IntAt(1)};
}

// The basic style is not counted, as it lives in the template's own row in printqvk.
int NumberedStyleCount(sql::Database& database, int64_t id) {
  sql::Query count = database.Select("SELECT count(*) FROM printmode WHERE PID = ?", {id});
  return count.Next() ? count.IntAt(0) : 0;
}

bool HasNumberedStyle(sql::Database& database, int64_t id, int styleIndex) {
  return database.Select("SELECT 1 FROM printmode WHERE PID = ? AND FtypeID = ?", {id, styleIndex})
      .Next();
}

// Older databases may lack the column, so 0 stands for a missing column as well as a missing row.
int64_t RecNumberOf(sql::Database& database, int64_t id) {
  if (!HasRecNumbers(database)) return 0;
  sql::Query row = database.Select("SELECT RecNumber FROM printqvk WHERE ID = ?", {id});
  return row.Next() ? row.Int64At(0) : 0;
}

// No value means no such row, whereas a row with an empty blob gives empty bytes; DoLoadStyle
// treats the two differently. Ordering by rowid picks, among duplicates, the row that
// WriteNumberedStyle updates.
std::optional<Bytes> ReadBlob(sql::Database& database, int64_t id, int styleIndex) {
  sql::Query row =
      styleIndex == 0
          ? database.Select("SELECT FStream FROM printqvk WHERE ID = ?", {id})
          : database.Select(
                "SELECT FStream FROM printmode WHERE PID = ? AND FtypeID = ? ORDER BY rowid",
                {id, styleIndex});
  if (!row.Next()) return std::nullopt;
  return row.BlobAt(0);
}

// Call it only after FindTemplate found nothing, and within the same write transaction; otherwise
// the row read back could be an earlier one of that name.
TemplateRow AddTemplate(sql::Database& database, const Text& name) {
  database.Execute("INSERT INTO printqvk (FNames) VALUES (?)", {StoredName(name)});
  return FindTemplate(database, name).value();
}

void WriteBasicStyle(sql::Database& database, int64_t id, const Text& description,
                     const Bytes& blob) {
  database.Execute("UPDATE printqvk SET FStream = ?, FMemo = ? WHERE ID = ?",
                   {blob, description, id});
}

void WriteNumberedStyle(sql::Database& database, int64_t id, int styleIndex, const Text& name,
                        const Text& description, const Bytes& blob) {
  // Among duplicates only the oldest rowid is updated. Without a row, min(rowid) is NULL, which
  // equals nothing, so the count is 0 and the insert follows.
  const int updated = database.Execute(
      "UPDATE printmode SET FStream = ?, FMemo = ? WHERE rowid ="
      " (SELECT min(rowid) FROM printmode WHERE PID = ? AND FtypeID = ?)",
      {blob, description, id, styleIndex});
  if (updated > 0) return;
  database.Execute(
      "INSERT INTO printmode (PID, Fnames, FStream, FMemo, FtypeID) VALUES (?, ?, ?, ?, ?)",
      {id, StoredName(name, styleIndex), blob, description, styleIndex});
}

// The message names the style only for a numbered one: index 2 adds "样式2", index 0 adds nothing.
[[noreturn]] void FailMissingTemplate(const Text& name, int styleIndex) {
  const Text style = styleIndex > 0 ? Format("样式%d"_t, styleIndex) : Text();
  throw Exception(Format("指定的打印报表“%s”%s不存在，请用自定义编辑进行修改！"_t, name, style));
}

// Users read SQLite's failures in Chinese; its own words are for support.
void LogDatabaseText(const Text& sqliteText) { vlLog::GetLog().LogDebug(sqliteText); }

}  // namespace

TpqDatabaseStore::TpqDatabaseStore(const Path& dataPath)
    : file_(StoreFolder(dataPath) / kDatabaseFileName) {
  sql::SetFailureLog(&LogDatabaseText);
}

TpqDatabaseStore::~TpqDatabaseStore() = default;

// Opens the file on first use and keeps the connection for the life of the store. A failed attempt
// leaves database_ null, so the next call tries again.
sql::Database& TpqDatabaseStore::Connect() {
  if (!database_) database_ = std::make_unique<sql::Database>(OpenStyleDatabase(file_));
  return *database_;
}

void TpqDatabaseStore::DoSaveStyle(const Text& name, int styleIndex, const Text& styleName,
                                   ByteView style) {
  if (styleIndex < 0) throw Exception("样式索引不能为负数"_t);
  const Text description = DescriptionOf(styleName, styleIndex);
  // Compressing before the transaction begins keeps the write lock short, and a failure here
  // leaves the database untouched.
  const Bytes blob = compression::LzhufCompress(style);

  sql::Database& database = Connect();
  sql::Transaction transaction(database, sql::Intent::kWrite);
  std::optional<TemplateRow> row = FindTemplate(database, name);
  if (styleIndex == 0) {
    if (!row) row = AddTemplate(database, name);
    WriteBasicStyle(database, row->id, description, blob);
  } else {
    // A numbered style hangs on its template's row, which only saving the basic style creates. The
    // exception leaves the transaction uncommitted.
    if (!row) throw Exception("现在你还没有保存基本样式,请先保存为基本样式。"_t);
    WriteNumberedStyle(database, row->id, styleIndex, name, description, blob);
  }
  // Within the transaction, so that the style and its selection are committed together.
  if (TrackSelectedStyle) SetCurrentStyleIndex(row->id, styleIndex);
  transaction.Commit();
  // Set only after the commit, so a failed save does not change which template SetRecNumber writes
  // to.
  CurrentID = row->id;
}

// A missing template throws, but a missing style of an existing template returns no value.
// CurrentID and CurrentRecNumber are set in that case too.
std::optional<Bytes> TpqDatabaseStore::DoLoadStyle(const Text& name, int styleIndex) {
  sql::Database& database = Connect();
  // One read transaction makes the row, its number and the blob come from the same state of the
  // database.
  sql::Transaction reading(database, sql::Intent::kRead);
  const std::optional<TemplateRow> row = FindTemplate(database, name);
  if (!row) FailMissingTemplate(name, styleIndex);
  CurrentID = row->id;
  CurrentRecNumber = RecNumberOf(database, row->id);
  std::optional<Bytes> style = ReadBlob(database, row->id, styleIndex);
  // The read ends here because SetCurrentStyleIndex below may write.
  reading.Commit();

  if (style) {
    if (style->empty()) throw Exception(Format("报表“%s”长度为零，不能进行解压缩"_t, name));
    style = compression::LzhufDecompress(*style);
  }
  // Loading the style that is already selected writes nothing.
  if (TrackSelectedStyle && styleIndex != SelectedStyle(row->id, row->selectedStyle)) {
    SetCurrentStyleIndex(row->id, styleIndex);
  }
  return style;
}

TextList TpqDatabaseStore::DoGetStyleList(const Text& name) {
  sql::Database& database = Connect();
  const sql::Transaction reading(database, sql::Intent::kRead);
  // The basic style is listed even for an unknown template, for which DoGetStyleCount gives 0.
  TextList list = {"1:基本样式"_t};
  if (const std::optional<TemplateRow> row = FindTemplate(database, name)) {
    sql::Query styles = database.Select(
        "SELECT FtypeID, FMemo FROM printmode WHERE PID = ? ORDER BY FtypeID, rowid", {row->id});
    while (styles.Next()) {
      // Users count from 1: the basic style, index 0, is "1:", and FtypeID 1 is shown as "2:". The
      // sum is made in 64 bits so that the largest index cannot overflow.
      list.push_back(Format("%d:%s"_t, int64_t{styles.IntAt(0)} + 1, styles.TextAt(1)));
    }
  }
  return list;
}

int TpqDatabaseStore::DoGetStyleCount(const Text& name) {
  sql::Database& database = Connect();
  const sql::Transaction reading(database, sql::Intent::kRead);
  const std::optional<TemplateRow> row = FindTemplate(database, name);
  // A template with two numbered styles has 3, its basic style included; an unknown one has 0.
  return row ? 1 + NumberedStyleCount(database, row->id) : 0;
}

int TpqDatabaseStore::DoGetStyleIndex(const Text& name) {
  sql::Database& database = Connect();
  const sql::Transaction reading(database, sql::Intent::kRead);
  const std::optional<TemplateRow> row = FindTemplate(database, name);
  // -1 tells an unknown template from one whose basic style, 0, is selected.
  if (!row) return -1;
  const int selected = SelectedStyle(row->id, row->selectedStyle);
  if (selected <= 0 || HasNumberedStyle(database, row->id, selected)) return selected;
  // Where the selected style has gone, the count of those that are left serves.
  return std::min(selected, NumberedStyleCount(database, row->id));
}

void TpqDatabaseStore::DoSetStyleIndex(const Text& name, int styleIndex) {
  const std::optional<TemplateRow> row = FindTemplate(Connect(), name);
  // The template must exist; unlike loading, this has no message for the user about a missing one.
  Assert(row.has_value());
  if (styleIndex != SelectedStyle(row->id, row->selectedStyle)) {
    SetCurrentStyleIndex(row->id, styleIndex);
  }
}

// In a read-only database the choice is remembered in this object only and is lost with it. A
// write that succeeds drops the remembered one, or SelectedStyle would go on preferring it to the
// stored value.
void TpqDatabaseStore::SetCurrentStyleIndex(int64_t templateId, int styleIndex) {
  try {
    Connect().Execute("UPDATE printqvk SET FSetId = ? WHERE ID = ?", {styleIndex, templateId});
    unsavedSelections_.erase(templateId);
  } catch (const sql::EReadOnly&) {
    unsavedSelections_[templateId] = styleIndex;
  }
}

int TpqDatabaseStore::SelectedStyle(int64_t templateId, int stored) const {
  const auto unsaved = unsavedSelections_.find(templateId);
  return unsaved == unsavedSelections_.end() ? stored : unsaved->second;
}

// Names are sorted here and not by the database, which would go by their UTF-8 form.
TextList TpqDatabaseStore::DoGetTemplateList() {
  TextList keys;
  for (sql::Query row = Connect().Select("SELECT FNames FROM printqvk"); row.Next();) {
    keys.push_back(row.TextAt(0));
  }
  // The sort is stable, so names that differ only in case stay in the order in which the database
  // gave them.
  std::ranges::stable_sort(keys, LessIgnoringCase());
  return keys;
}

// Styles whose template is gone are left out: nothing could load them by its name.
TextList TpqDatabaseStore::ExportStyleList() {
  // Sorts by stored name without regard to case. Equal keys keep their order of insertion, which
  // the query makes that of FtypeID.
  std::multimap<Text, Text, LessIgnoringCase> linesByStoredName;
  sql::Query row = Connect().Select(
      "SELECT style.Fnames, template.FNames, style.FtypeID, style.FMemo FROM printmode AS style"
      " JOIN printqvk AS template ON template.ID = style.PID ORDER BY style.FtypeID");
  while (row.Next()) {
    // A line holds the quoted template name, the style index as stored and the quoted description.
    // The index is not raised by 1 as in DoGetStyleList.
    linesByStoredName.emplace(row.TextAt(0), Format("%s,%d,%s"_t, Quoted(row.TextAt(1), '"'),
                                                    row.IntAt(2), Quoted(row.TextAt(3), '"')));
  }
  TextList lines;
  for (const auto& [storedName, line] : linesByStoredName) lines.push_back(line);
  return lines;
}

TpqDAOStore::TpqDAOStore(const Path& dataPath) : TpqDatabaseStore(dataPath) {
  // Connecting at once makes a database that cannot be opened fail at creation; TpqADOStore waits
  // for its first use.
  WithErrorPrefix("DAO数据存储创建失败，原因:"_t, [&] { Connect(); });
}

// GetStoreVersion puts this before an error in querying the version table; it is the text in which
// the two stores differ.
Text TpqDAOStore::VersionTableFailure() const { return "打开版本数据表失败，原因:"_t; }

TpqADOStore::TpqADOStore(const Path& dataPath) : TpqDatabaseStore(dataPath) {}

Text TpqADOStore::VersionTableFailure() const { return "获取报表版本号失败，原因:"_t; }

}  // namespace pq::pqStore
