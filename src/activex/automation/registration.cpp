/*
 * Writes and deletes the registry keys of a type library, its interfaces and its control classes.
 * KeyOf and ProgramId build the paths for registering and unregistering alike, so a change to
 * either also changes which keys are found for deletion. Library and classes are handled by
 * separate calls, because a class needs attributes that the library does not list. A write that
 * throws ends its function, and the keys written before it stay.
 */
#include "activex/automation/registration.h"

#include "activex/pqOCXUtils.h"
#include "platform/registry/registry.h"
#include "platform/text/numbers.h"
#include "platform/variant/interfaces.h"

namespace pq::automation {
namespace {

using registry::Key;

// Recomposes on resize, cannot link inside, inside out, active when visible, wants its site first.
constexpr uint32_t kMiscStatusOfAllControls = 0x20191;
constexpr int kControlLibraryFlag = 2;

Text GuidText(const Guid& id) {
  // Digits are upper case and padded with zeros: a data1 of 0x1A gives 0000001A.
  Text text = Format("{%.8X-%.4X-%.4X-"_t, id.data1, id.data2, id.data3);
  for (size_t index = 0; index < std::size(id.data4); ++index) {
    // Splits the eight bytes into two and six, which completes the usual groups of 8, 4, 4, 4 and
    // 12 digits.
    if (index == 2) text += '-';
    text += Format("%.2X"_t, id.data4[index]);
  }
  return text + '}';
}

Key ClassesKey(const Text& path) {
  return Key(registry::Hive::kLocalMachine, "Software\\Classes\\"_t + path);
}

Key KeyOf(const TypeLibrary& library) { return ClassesKey("TypeLib\\"_t + GuidText(library.id)); }

Key KeyOf(const TypeInfo& type) {
  // The kind decides the branch, so a type whose kind changes is looked for under another key.
  const bool isClass = type.kind == TypeKind::kControlClass;
  return ClassesKey((isClass ? "CLSID\\"_t : "Interface\\"_t) + GuidText(type.id));
}

Text ProgramId(const TypeLibrary& library, const TypeInfo& type) {
  return FromHostText(library.name) + '.' + FromHostText(type.name);
}

Text VersionOf(const TypeLibrary& library) {
  // Version 2, 1 gives "2.1". The same text names the library's subkey and is written with each
  // interface and class, so that they lead to that subkey.
  return Format("%d.%d"_t, library.majorVersion, library.minorVersion);
}

void WriteDefault(const Key& key, const Text& subkey, const Text& value) {
  key.Subkey(subkey).Write({}, value);
}

void ForEachInterface(const TypeLibrary& library, auto&& action) {
  for (const TypeInfo* type : std::span(library.types, library.typeCount)) {
    // Classes are left out, since RegisterClass and UnregisterClass handle them one at a time.
    if (type->kind != TypeKind::kControlClass) action(*type);
  }
}

}  // namespace

void RegisterTypeLibrary(const TypeLibrary& library) {
  const Key key = KeyOf(library).Subkey(VersionOf(library));
  key.Write({}, FromHostText(library.help));
  // The locale is written in hexadecimal without padding, so 2052 gives the subkey 804\linux.
  WriteDefault(key, Format("%x\\linux"_t, library.locale), FromPath(pqOCXUtils::GetModuleName()));
  WriteDefault(key, "FLAGS"_t, IntText(kControlLibraryFlag));
  WriteDefault(key, "HELPDIR"_t, FromPath(pqOCXUtils::GetModulePath()));
  ForEachInterface(library, [&](const TypeInfo& type) {
    KeyOf(type).Write({}, FromHostText(type.name));
    // An interface leads to its library by id and version together, so both must be those of the
    // key written above.
    WriteDefault(KeyOf(type), "TypeLib"_t, GuidText(library.id));
    KeyOf(type).Subkey("TypeLib"_t).Write("Version"_t, VersionOf(library));
  });
}

void UnregisterTypeLibrary(const TypeLibrary& library) {
  ForEachInterface(library, [](const TypeInfo& type) { KeyOf(type).Delete(); });
  // The library's own key, one level above the version that RegisterTypeLibrary fills.
  KeyOf(library).Delete();
}

void RegisterClass(const TypeLibrary& library, const TypeInfo& type,
                   const ClassAttributes& attributes) {
  const Text file = FromPath(pqOCXUtils::GetModuleName());
  const bool isApartment = attributes.threadingModel == ThreadingModel::kApartment;
  const Key key = KeyOf(type);
  key.Write({}, FromHostText(type.help));
  WriteDefault(key, "InprocServer32"_t, file);
  // A named value in the key whose default value is the module's path.
  key.Subkey("InprocServer32"_t)
      .Write("ThreadingModel"_t, isApartment ? "Apartment"_t : "Single"_t);
  WriteDefault(key, "ProgID"_t, ProgramId(library, type));
  WriteDefault(key, "TypeLib"_t, GuidText(library.id));
  WriteDefault(key, "Version"_t, VersionOf(library));
  WriteDefault(key, "MiscStatus"_t, "0"_t);
  // The class adds its bits to the shared ones: kInvisibleAtRunTime, 0x400, gives 0x20591.
  WriteDefault(key, "MiscStatus\\1"_t, IntText(attributes.miscStatus | kMiscStatusOfAllControls));
  WriteDefault(key, "ToolboxBitmap32"_t, file + ",1"_t);
  WriteDefault(key, "Verb\\0"_t, "Properties,0,2"_t);
  // The key has no value; its presence marks the class as a control.
  key.Subkey("Control"_t).Create();

  // A second entry, by which a program's name leads to the class id. The ProgID above leads the
  // other way, so both must come from the same ProgramId.
  const Key byName = ClassesKey(ProgramId(library, type));
  byName.Write({}, FromHostText(type.help));
  WriteDefault(byName, "CLSID"_t, GuidText(type.id));
}

void UnregisterClass(const TypeLibrary& library, const TypeInfo& type) {
  // The name goes first, so that a failure between the two steps leaves no name that leads to a
  // deleted class.
  ClassesKey(ProgramId(library, type)).Delete();
  KeyOf(type).Delete();
}

}  // namespace pq::automation
