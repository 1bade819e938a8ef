#include "engine/styles/styleUpdate.h"

#include "base/pqUtils.h"
#include "foundation/vlUtils.h"
#include "model/template.h"
#include "platform/core/scope.h"
#include "platform/files/files.h"
#include "platform/text/encodings.h"
#include "platform/text/numbers.h"
#include "store/templateName.h"

namespace pq::pqEngine {
namespace {

using pqProgressor::TpqProgressor;
using pqStore::TpqTemplateStore;

Path DoneFolder() { return pqUtils::UpdateQvkDir() / "更新成功"; }
Path DatabaseFile() { return pqUtils::UpdateQvkDir() / pqStore::kDatabaseFileName; }

// Other processes that update wait for it, and we for them.
files::FolderLock LockDoneFolder() {
  vlUtils::ForceDir(DoneFolder());
  return files::FolderLock(DoneFolder());
}

// Unless someone has moved it away already.
void MoveToDoneFolder(const Path& fileName) {
  const Path file = pqUtils::UpdateQvkDir() / fileName;
  try {
    files::Move(file, DoneFolder() / fileName);
  } catch (const files::EFileError&) {
    if (files::IsFile(file)) throw;
  }
}

// Taking over an Access database keeps the original beside it, which belongs with it.
void MoveKeptAccessFiles() {
  for (const Path& name : pqUtils::ListFiles(pqUtils::UpdateQvkDir(), "ZOVO.access*.mdb"_t)) {
    MoveToDoneFolder(name);
  }
}

std::vector<Path> StyleFiles() { return pqUtils::ListFiles(pqUtils::UpdateQvkDir(), "*.QVK"_t); }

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

bool IsGbk(std::string_view bytes) {
  for (size_t position = 0; position < bytes.size();) {
    if (encodings::NextGbkChar(bytes, position) == U'\uFFFD') return false;
  }
  return true;
}

// A few GBK characters also pass for two-byte UTF-8, so only longer sequences tell UTF-8 at once.
std::optional<Text> GbkOrUtf8(std::string_view bytes) {
  const std::string_view unmarked = encodings::WithoutUtf8Mark(bytes);
  const bool isUtf8 = encodings::IsValidUtf8(unmarked);
  const bool hasLongSequence =
      std::ranges::any_of(unmarked, [](unsigned char c) { return c >= 0xE0; });
  if (isUtf8 && (unmarked.size() < bytes.size() || hasLongSequence))
    return Text::FromUtf8(unmarked);
  if (unmarked.size() == bytes.size() && IsGbk(bytes)) return Text::FromGbk(bytes);
  if (isUtf8) return Text::FromUtf8(unmarked);
  return std::nullopt;
}

// People write it, with whatever editor they have at hand.
TextList ReadFileList() {
  const Path file = pqUtils::UpdateQvkDir() / "updateFilelist.txt";
  if (!files::IsFile(file)) return {};
  const std::optional<Text> text = GbkOrUtf8(files::Read(file));
  if (!text)
    throw Exception(Format("“%s”既不是 GBK 也不是 UTF-8 文本，无法读取"_t, FromPath(file)));
  return text->Lines();
}

// A basic style that a database offers. What must hold before it replaces one: it loads, as a
// dropped file must.
OfferedStyle LoadableBasicStyle(TpqTemplateStore& source, const Text& name) {
  return WithErrorPrefix(Format("升级基本样式“%s”出错，"_t, name), [&] {
    Bytes style = source.LoadStyle(name, 0).value();
    pqModel::TpqTemplate().LoadFromStream(style, pqModel::PaperUse::kKeepPaper);
    return OfferedStyle{name, std::move(style), source.CurrentRecNumber,
                        source.GetTemplateVersion(name)};
  });
}

}  // namespace

void StyleUpdate::UpdateFromDatabase() {
  if (!files::IsFile(DatabaseFile())) return;
  try {
    const files::FolderLock lock = LockDoneFolder();
    if (!files::IsFile(DatabaseFile())) return;  // Another process has taken it.
    TakeDatabase(*OpenSourceLike(store_()));
    MoveToDoneFolder(pqStore::kDatabaseFileName);
    MoveKeptAccessFiles();
  } catch (const std::exception& error) {
    // Where the database has gone, the update is done: by us, or by someone who moved it away.
    if (files::IsFile(DatabaseFile())) {
      vlUtils::ShowError("升级基本样式没有完全成功："_t + MessageOf(error), vlUtils::LogIt::kYes);
    }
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
  progress.SetCaption("正在更新打印报表"_t);

  // All are loaded before any is taken, so that a style that fails leaves the store as it was.
  std::vector<OfferedStyle> offered;
  for (const Text& name : names) {
    if (!haveVersions ||
        !IsKnownVersion(source.GetTemplateVersion(name), target.GetTemplateVersion(name))) {
      offered.push_back(LoadableBasicStyle(source, name));
    }
  }
  progress.SetMax(static_cast<int>(offered.size()));
  for (const OfferedStyle& style : offered) {
    TakeBasicStyle(style);
    target.SetTemplateVersion(style.name, style.version);
    progress.StepIt();
  }
}

void StyleUpdate::TakeBasicStyle(const OfferedStyle& style) {
  TpqTemplateStore& target = store_();
  WithErrorPrefix(Format("升级基本样式“%s”出错，"_t, style.name), [&] {
    const Text localName =
        style.recNumber > 0 ? target.GetNameByRecNumber(style.recNumber) : Text();
    if (!localName.IsEmpty() && !SameText(localName, style.name)) {
      target.SetNameByRecNumber(style.recNumber, style.name);
    }
    SaveBasicStyle(style.name, style.bytes);
    target.SetRecNumber(style.recNumber);
  });
}

void StyleUpdate::UpdateFromFiles() {
  if (StyleFiles().empty()) return;
  TextList failures;
  try {
    TakeFiles(failures);
  } catch (const std::exception& error) {
    failures.push_back(MessageOf(error));
  }
  if (!failures.empty()) vlUtils::ShowError(Join(failures, "\r"_t), vlUtils::LogIt::kYes);
}

void StyleUpdate::TakeFiles(TextList& failures) {
  const files::FolderLock lock = LockDoneFolder();
  const std::vector<Path> fileNames = StyleFiles();  // Without those taken meanwhile.
  if (fileNames.empty()) return;

  TpqProgressor progress("正在更新打印报表"_t, static_cast<int>(fileNames.size()));
  const TextList fileList = ReadFileList();
  for (const Path& fileName : fileNames) {
    try {
      WithErrorPrefix(Format("升级文件“%s”出错，"_t, FromPath(fileName)),
                      [&] { TakeFile(fileName, fileList); });
    } catch (const std::exception& error) {
      failures.push_back(MessageOf(error));
    }
    progress.StepIt();
  }
}

void StyleUpdate::TakeFile(const Path& fileName, const TextList& fileList) {
  // A name that ends in a style's number could only be stored under another template.
  const Text name = pqStore::NormalTemplateName(FromPath(fileName));
  const Path file = pqUtils::UpdateQvkDir() / fileName;
  pqModel::TpqTemplate style;
  try {
    style.LoadFromFileCompat(file, pqModel::PaperUse::kKeepPaper);
  } catch (const std::exception&) {
    if (!files::IsFile(file)) return;  // Someone has moved it away.
    throw;
  }

  SaveBasicStyle(name, style.SaveToStream());
  if (!fileList.empty()) store_().SetRecNumber(FindRecNumber(name, fileList));
  MoveToDoneFolder(fileName);
}

void StyleUpdate::SaveBasicStyle(const Text& name, ByteView style) {
  const ScopedValue untracked(store_().TrackSelectedStyle, false);
  store_().SaveStyle(name, 0, "更新时间－"_t + FormatDateTime("yyyymmdd hhnnss"_t, Now()), style);
  onUpdated_(name);
}

int64_t FindRecNumber(const Text& fileName, const TextList& lines) {
  for (const Text& line : lines) {
    const TextList parts = line.Split(';');
    if (parts.size() >= 2 && SameText(parts[1].Trimmed(), fileName)) {
      return ParseInt64(parts[0].Trimmed()).value_or(0);
    }
  }
  return 0;
}

}  // namespace pq::pqEngine
