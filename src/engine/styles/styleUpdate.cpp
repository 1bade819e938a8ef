#include "engine/styles/styleUpdate.h"

#include "base/pqUtils.h"
#include "foundation/vlUtils.h"
#include "model/template.h"
#include "platform/core/scope.h"
#include "platform/files/files.h"
#include "platform/text/numbers.h"

namespace pq::pqEngine {
namespace {

using pqProgressor::TpqProgressor;
using pqStore::TpqTemplateStore;

Path DoneFolder() { return pqUtils::UpdateQvkDir() / "更新成功"; }

void MoveToDoneFolder(const Path& fileName) {
  files::Move(pqUtils::UpdateQvkDir() / fileName, DoneFolder() / fileName);
}

std::unique_ptr<TpqTemplateStore> OpenSourceLike(const TpqTemplateStore& target) {
  if (dynamic_cast<const pqStore::TpqDAOStore*>(&target)) {
    return std::make_unique<pqStore::TpqDAOStore>(pqUtils::UpdateQvkDir());
  }
  return std::make_unique<pqStore::TpqADOStore>(pqUtils::UpdateQvkDir());
}

// Whether both stores had the table already.
bool EnsureTable(TpqTemplateStore& source, TpqTemplateStore& target, const Text& name,
                 void (TpqTemplateStore::*create)()) {
  bool bothHadIt = true;
  for (TpqTemplateStore* store : {&source, &target}) {
    if (store->TableExists(name)) continue;
    (store->*create)();
    bothHadIt = false;
  }
  return bothHadIt;
}

// What has no version is always new.
bool IsKnownVersion(int32_t offered, int32_t local) { return offered > 0 && offered <= local; }

TextList ReadFileList() {
  const Path file = pqUtils::UpdateQvkDir() / "updateFilelist.txt";
  return files::IsFile(file) ? Text::FromGbk(files::Read(file)).Lines() : TextList();
}

}  // namespace

void StyleUpdate::UpdateFromDatabase() {
  if (!files::IsFile(pqUtils::UpdateQvkDir() / pqStore::kDatabaseFileName)) return;
  try {
    TakeDatabase(*OpenSourceLike(store_()));
    vlUtils::ForceDir(DoneFolder());
    MoveToDoneFolder(pqStore::kDatabaseFileName);
  } catch (const std::exception& error) {
    vlUtils::ShowError("升级基本样式没有完全成功："_t + MessageOf(error));
  }
}

void StyleUpdate::TakeDatabase(TpqTemplateStore& source) {
  TpqTemplateStore& target = store_();
  source.TrackSelectedStyle = false;
  TpqProgressor progress("正在检查版本信息"_t, 0);

  const bool haveVersions =
      EnsureTable(source, target, "Version"_t, &TpqTemplateStore::CreateVersionTable);
  const int32_t version = source.GetStoreVersion();
  if (!haveVersions || !IsKnownVersion(version, target.GetStoreVersion())) {
    TakeTemplates(source, progress);
  }
  target.SetStoreVersion(version);
  if (dynamic_cast<pqStore::TpqADOStore*>(&target)) target.CompactDatabase();
}

void StyleUpdate::TakeTemplates(TpqTemplateStore& source, TpqProgressor& progress) {
  TpqTemplateStore& target = store_();
  const bool haveVersions =
      EnsureTable(source, target, "Update"_t, &TpqTemplateStore::CreateUpdateTable);
  const TextList names = source.GetTemplateList();
  progress.SetMax(static_cast<int>(names.size()));
  progress.SetCaption("正在更新打印报表"_t);

  for (const Text& name : names) {
    const int32_t version = source.GetTemplateVersion(name);
    if (!haveVersions || !IsKnownVersion(version, target.GetTemplateVersion(name))) {
      TakeBasicStyle(source, name);
      target.SetTemplateVersion(name, version);
    }
    progress.StepIt();
  }
}

void StyleUpdate::TakeBasicStyle(TpqTemplateStore& source, const Text& name) {
  TpqTemplateStore& target = store_();
  const Bytes style = source.LoadStyle(name, 0).value();
  const int32_t recNumber = source.CurrentRecNumber;

  WithErrorPrefix(Format("升级基本样式“%s”出错，"_t, name), [&] {
    const Text localName = recNumber > 0 ? target.GetNameByRecNumber(recNumber) : Text();
    if (!localName.IsEmpty() && !SameText(localName, name)) {
      target.SetNameByRecNumber(recNumber, name);
    }
    SaveBasicStyle(name, style);
    target.SetRecNumber(recNumber);
  });
}

void StyleUpdate::UpdateFromFiles() {
  const std::vector<Path> fileNames = pqUtils::ListFiles(pqUtils::UpdateQvkDir(), "*.QVK"_t);
  if (fileNames.empty()) return;

  vlUtils::ForceDir(DoneFolder());
  TpqProgressor progress("正在更新打印报表"_t, static_cast<int>(fileNames.size()));
  const TextList fileList = ReadFileList();
  for (const Path& fileName : fileNames) {
    WithErrorPrefix(Format("升级文件“%s”出错，"_t, FromPath(fileName)),
                    [&] { TakeFile(fileName, fileList); });
    progress.StepIt();
  }
}

void StyleUpdate::TakeFile(const Path& fileName, const TextList& fileList) {
  pqModel::TpqTemplate style;
  style.LoadFromFileCompat(pqUtils::UpdateQvkDir() / fileName, pqModel::PaperUse::kKeepPaper);

  const Text name = FromPath(fileName);
  SaveBasicStyle(name, style.SaveToStream());
  if (!fileList.empty()) store_().SetRecNumber(FindRecNumber(name, fileList));
  MoveToDoneFolder(fileName);
}

void StyleUpdate::SaveBasicStyle(const Text& name, ByteView style) {
  const ScopedValue untracked(store_().TrackSelectedStyle, false);
  store_().SaveStyle(name, 0, "更新时间－"_t + FormatDateTime("yyyymmdd hhnnss"_t, Now()), style);
  onUpdated_(name);
}

int32_t FindRecNumber(const Text& fileName, const TextList& lines) {
  for (const Text& line : lines) {
    const TextList parts = line.Split(';');
    if (parts.size() >= 2 && SameText(parts[1].Trimmed(), fileName)) {
      return ParseInt(parts[0].Trimmed()).value_or(0);
    }
  }
  return 0;
}

}  // namespace pq::pqEngine
