/*
 * Gets the full field names of a packet from an optional library and fits them to a length limit.
 * LoadExtension has to find the entry point before GetDataFieldNames can return anything.
 * ShortenFieldNames then renames the columns and keeps each name it had to cut as a caption under
 * the short one.
 */
#include "engine/data/fieldNames.h"

#include <atomic>
#include <set>

#include "foundation/vlUtils.h"
#include "platform/library/library.h"
#include "platform/text/numbers.h"

namespace pq::pqEngine {
namespace {

// The packet is borrowed for the call. The result, an array of texts, stays the library's.
using GetDataFieldArray = pqVariant(pqVariant packet);

constinit std::atomic<GetDataFieldArray*> getDataFieldArray = nullptr;

// A failed load is tried again at the next call.
GetDataFieldArray* FindEntryPoint() {
  try {
    // A constructor that throws leaves the static uninitialised, and so the next call tries again.
    // The library object is never deleted, which keeps the function pointer valid.
    static const auto* const extension =
        new library::Library(vlUtils::ModulePath(), "PqCoreXe.dll"_t);
    return extension->Find<GetDataFieldArray>("GetDataFieldArray");
  } catch (const library::ELoadError&) {
    return nullptr;
  }
}

// Leaves room for the number that tells equal beginnings apart.
size_t NameLimit(const TextList& names) { return names.size() > 99 ? 28 : 29; }

// Tries the stem, then stem1, stem2 and so on, ignoring case. A stem of 29 with two digits makes
// 31, as does one of 28 with three.
Text UnusedName(const Text& stem, std::set<Text, LessIgnoringCase>& used) {
  Text name = stem;
  for (int number = 1; !used.insert(name).second; ++number) name = stem + IntText(number);
  return name;
}

}  // namespace

void LoadExtension() { getDataFieldArray = FindEntryPoint(); }

TextList GetDataFieldNames(const Variant& packet) {
  GetDataFieldArray* const entryPoint = getDataFieldArray;
  if (entryPoint == nullptr) return {};

  const LentVariant lent(packet);
  const Variant answer = Variant::CopyOf(entryPoint(lent.View()));
  TextList names;
  if (const auto* array = answer.As<Variant::Array>()) {
    for (const Variant& name : array->items) names.push_back(name.ToText());
  }
  return names;
}

ShortenedTable ShortenFieldNames(const table::Table& data, const TextList& names) {
  const size_t limit = NameLimit(names);
  std::vector<table::Field> fields = data.Fields();
  std::set<Text, LessIgnoringCase> used;
  for (size_t field = 0; field < fields.size(); ++field) {
    if (field < names.size()) fields[field].name = names[field];
    // Names that fit are reserved first, so that no cut name made below can take one of them.
    if (fields[field].name.Size() <= limit) used.insert(fields[field].name);
  }

  CaptionMap captions;
  for (table::Field& field : fields) {
    if (field.name.Size() <= limit) continue;
    const Text shortName = UnusedName(field.name.Truncated(limit), used);
    captions[shortName] = std::exchange(field.name, shortName);
  }

  table::Table renamed(fields);
  renamed.ReserveRows(data.RowCount());
  for (int row = 0; row < data.RowCount(); ++row) {
    renamed.AppendRow();
    for (int field = 0; field < data.FieldCount(); ++field) {
      renamed.Set(row, field, data.Get(row, field));
    }
  }
  return {std::move(renamed), std::move(captions)};
}

}  // namespace pq::pqEngine
