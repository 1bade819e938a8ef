// The style stores: for each template a basic style (index 0), numbered styles (1, 2, ...) and the
// selection among them, kept in the database ZOVO.mdb. See docs/style-store.md.
//
// "Sales", "Sales.QVK" and "sales.qvk" name one template. A style is a serialized template, which
// the store does not look into. Each operation happens wholly or not at all. A store serves one
// thread at a time; any number of stores and processes may share a database.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/files/path.h"
#include "platform/text/text.h"

namespace pq::sql {
class Database;
}

namespace pq::pqStore {

inline constexpr char kDatabaseFileName[] = "ZOVO.mdb";

class TpqTemplateStore {
 public:
  TpqTemplateStore() = default;
  TpqTemplateStore(const TpqTemplateStore&) = delete;
  TpqTemplateStore& operator=(const TpqTemplateStore&) = delete;
  virtual ~TpqTemplateStore() = default;

  // Whether loading or saving a style also makes it its template's selected style.
  bool TrackSelectedStyle = true;
  // The row of the template that the last load or save found.
  int64_t CurrentID = 0;
  // The template number of the template that the last load found; 0 when it has none.
  int64_t CurrentRecNumber = 0;

  // Styles. A failure's message says which operation failed, and on what.

  // `styleName` is a description, or the style's own entry (MakeEntry), whose number is taken off.
  // A numbered style needs the basic one.
  void SaveStyle(const Text& name, int styleIndex, const Text& styleName, ByteView style);
  // Nothing when the template has no such numbered style; fails when it is not stored at all.
  std::optional<Bytes> LoadStyle(const Text& name, int styleIndex);
  // "1:基本样式", then for each numbered style its index plus one, a colon and its description.
  TextList GetStyleList(const Text& name);
  // The basic style included; 0 when the template is not stored.
  int GetStyleCount(const Text& name);
  // The selected style, by its own index; -1 when the template is not stored. Where that style is
  // gone, the number of numbered styles, if that is lower.
  int GetStyleIndex(const Text& name);
  void SetStyleIndex(const Text& name, int styleIndex);
  // The keys ("Sales.QVK") of all templates, ascending.
  TextList GetTemplateList();
  // For each numbered style of every template a line that ParseCommaText splits into the template's
  // key, the style index and the description.
  virtual TextList ExportStyleList() { return {}; }

  // POS layouts: one side file for each style, always in the data folder.

  static Path PosDataFileName(const Text& name, int styleIndex);
  // Empty when there is none.
  static Bytes LoadPosData(const Text& name, int styleIndex);
  // An empty layout leaves the stored one in place.
  static void SavePosData(const Text& name, int styleIndex, ByteView layout);
  // Saves both or neither.
  void SaveStyleWithPosData(const Text& name, int styleIndex, const Text& styleName, ByteView style,
                            ByteView layout);

  // Template numbers, by which a style update recognises a template that has been renamed.

  // Numbers the template CurrentID.
  virtual void SetRecNumber(int64_t recNumber) = 0;
  // Empty when no template has the number.
  virtual Text GetNameByRecNumber(int64_t recNumber) = 0;
  // Makes `name` the key of the last template with that number. Other templates with that number or
  // that key are deleted.
  virtual void SetNameByRecNumber(int64_t recNumber, const Text& name) = 0;

  // Versions; 0 when none is recorded. They need the tables "Update" and "Version". Here a name is
  // taken as it is passed, not as a key.

  virtual int32_t GetTemplateVersion(const Text& name) = 0;
  virtual void SetTemplateVersion(const Text& name, int32_t version) = 0;
  virtual int32_t GetStoreVersion() = 0;
  virtual void SetStoreVersion(int32_t version) = 0;

  // Upkeep.

  virtual bool IsDatabaseStore() const = 0;
  virtual void EmptyHook() {}
  virtual bool TableExists(const Text& /*tableName*/) { return false; }
  virtual void CreateVersionTable() {}
  virtual void CreateUpdateTable() {}
  // Whether the store was compacted. It stays usable.
  virtual bool CompactDatabase() { return false; }

 protected:
  virtual void DoSaveStyle(const Text& name, int styleIndex, const Text& styleName,
                           ByteView style) = 0;
  virtual std::optional<Bytes> DoLoadStyle(const Text& name, int styleIndex) = 0;
  virtual TextList DoGetStyleList(const Text& name) = 0;
  virtual int DoGetStyleCount(const Text& name) = 0;
  virtual int DoGetStyleIndex(const Text& name) = 0;
  virtual void DoSetStyleIndex(const Text& name, int styleIndex) = 0;
  virtual TextList DoGetTemplateList() = 0;
  virtual void SetCurrentStyleIndex(int64_t templateId, int styleIndex) = 0;
};

// All that the two stores have in common. A missing database is never created; one that is an
// Access file is taken over on connecting.
class TpqDatabaseStore : public TpqTemplateStore {
 public:
  ~TpqDatabaseStore() override;

  TextList ExportStyleList() override;
  void SetRecNumber(int64_t recNumber) override;
  Text GetNameByRecNumber(int64_t recNumber) override;
  void SetNameByRecNumber(int64_t recNumber, const Text& name) override;
  int32_t GetTemplateVersion(const Text& name) override;
  void SetTemplateVersion(const Text& name, int32_t version) override;
  int32_t GetStoreVersion() override;
  void SetStoreVersion(int32_t version) override;
  bool IsDatabaseStore() const override { return true; }
  bool TableExists(const Text& tableName) override;
  void CreateVersionTable() override;
  void CreateUpdateTable() override;
  bool CompactDatabase() override;

 protected:
  explicit TpqDatabaseStore(const Path& dataPath);

  // The database, which is opened by the first call.
  sql::Database& Connect();
  // How the message begins when GetStoreVersion cannot get at its table.
  virtual Text VersionTableFailure() const = 0;

  void DoSaveStyle(const Text& name, int styleIndex, const Text& styleName,
                   ByteView style) override;
  std::optional<Bytes> DoLoadStyle(const Text& name, int styleIndex) override;
  TextList DoGetStyleList(const Text& name) override;
  int DoGetStyleCount(const Text& name) override;
  int DoGetStyleIndex(const Text& name) override;
  void DoSetStyleIndex(const Text& name, int styleIndex) override;
  TextList DoGetTemplateList() override;
  void SetCurrentStyleIndex(int64_t templateId, int styleIndex) override;

 private:
  int SelectedStyle(int64_t templateId, int stored) const;

  Path file_;
  std::unique_ptr<sql::Database> database_;
  // By template: what a read-only database could not record. Its styles must still be printable.
  std::map<int64_t, int> unsavedSelections_;
};

// Opens the database in `dataPath`, or in the data folder when that is empty, at once.
class TpqDAOStore final : public TpqDatabaseStore {
 public:
  explicit TpqDAOStore(const Path& dataPath = {});

 private:
  Text VersionTableFailure() const override;
};

// Opens it with the first operation, so that constructing never fails.
class TpqADOStore final : public TpqDatabaseStore {
 public:
  explicit TpqADOStore(const Path& dataPath = {});

 private:
  Text VersionTableFailure() const override;
};

}  // namespace pq::pqStore
