#include "printing/pqPOSPrint.h"

#include "foundation/vlUtils.h"
#include "platform/files/files.h"
#include "platform/library/library.h"
#include "platform/text/encodings.h"
#include "platform/text/numbers.h"
#include "pq/posLibrary.h"

namespace pq::pqPOSPrint {
namespace {

const Text& LibraryName() { return "Tillo.dll"_t; }

// A failed load is tried again at the next call.
const library::Library& PosLibrary() {
  try {
    static const auto* const loaded = new library::Library(vlUtils::ModulePath(), LibraryName());
    return *loaded;
  } catch (const library::ELoadError& error) {
    throw Exception(Format("无法加载 %s，%s"_t, LibraryName(), error.Message()));
  }
}

template <class Function>
Function* EntryPoint(const char* name, MustExist mustExist = MustExist::kNo) {
  return reinterpret_cast<Function*>(GetPosProc(name, mustExist));
}

// Empty when the ini file has no such value.
Text IniValue(const Path& file, const Text& section, const Text& key) {
  if (!files::IsFile(file)) return {};
  const Text content = Text::FromGbk(encodings::WithoutUtf8Mark(files::Read(file)));
  bool inSection = false;
  for (const Text& rawLine : content.Lines()) {
    const Text line = rawLine.Trimmed();
    if (line.StartsWith('[')) {
      inSection = SameText(line.Mid(1).Before(']').Trimmed(), section);
    } else if (inSection && line.Contains('=') && SameText(line.Before('=').Trimmed(), key)) {
      return line.After('=');
    }
  }
  return {};
}

Path LayoutFile(const Text& name) {
  const std::optional<Path> file = files::Inside(vlUtils::ModulePath() / "data", name);
  if (!file) throw Exception(Format("POS样式文件名“%s”无效"_t, name));
  return *file;
}

void CreateIfMissing(const Path& file) {
  if (files::IsFile(file)) return;
  files::MakeFolder(file.parent_path());
  files::ReplaceAtomically(file, "");
}

}  // namespace

bool PosPrintAvailable() {
  return files::IsFile(library::FileOf(vlUtils::ModulePath(), LibraryName()));
}

void* GetPosProc(const char* name, MustExist mustExist) {
  void* const address = PosLibrary().Find<void>(name);
  if (!address && mustExist == MustExist::kYes) {
    throw Exception(Format("%s 无法获取 %s 方法入口"_t, LibraryName(), Text::FromGbk(name)));
  }
  return address;
}

int ReadPosType() {
  return ParseInt(IniValue(vlUtils::ModulePath() / "Posini.ini", "POS_PRINT"_t, "pos_type"_t))
      .value_or(0);
}

bool PosPrint(const Text& name, const Variant& master, const Variant& detail, PosAction action) {
  const bool design = action == PosAction::kDesign;
  if (!design && ReadPosType() == 0) return false;
  const Path layoutFile = LayoutFile(name);
  if (design) CreateIfMissing(layoutFile);

  SetPosDesignTableCount(1);
  auto* const print = EntryPoint<decltype(PosTillo)>("PosTillo", MustExist::kYes);
  const auto step = [&](uint8_t number, const Variant& data) {
    const LentVariant lent(data);
    return print(desktop::OwnerWindow(), name.Gbk().c_str(), lent.View(), number, design);
  };
  return step(1, master) && step(2, detail) && step(3, master);
}

int GetPosPrintCount() {
  auto* const get = EntryPoint<decltype(GetTilloCount)>("GetTilloCount");
  return get ? get() : 0;
}

void SetPosPrintLimit(int value) {
  if (auto* const set = EntryPoint<decltype(SetIsPrintLimit)>("SetIsPrintLimit")) set(value);
}

void SetPosPrintLimitTimes(int value) {
  if (auto* const set = EntryPoint<decltype(SetPrintBillLimitTimes)>("SetPrintBillLimitTimes")) {
    set(value);
  }
}

void SetPosDesignTableCount(int value) {
  if (auto* const set = EntryPoint<decltype(SetDesignTableCount)>("SetDesignTableCount")) {
    set(value);
  }
}

}  // namespace pq::pqPOSPrint
