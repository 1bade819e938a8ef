// The captions of the exported columns.

#include <mutex>
#include <set>

#include "output/dataExport.h"

namespace pq::pqOutput {
namespace {

// One set for the whole process, with names compared without regard to case. The mutex guards both
// reading and adding.
class HiddenFields {
 public:
  static HiddenFields& OfProcess() {
    // Never deleted, so it can still be used while other statics are destroyed at exit.
    static auto* const fields = new HiddenFields;
    return *fields;
  }

  void Add(const Text& name) {
    const std::lock_guard lock(mutex_);
    names_.insert(name);
  }

  bool Contains(const Text& name) {
    const std::lock_guard lock(mutex_);
    return names_.contains(name);
  }

 private:
  std::mutex mutex_;
  std::set<Text, LessIgnoringCase> names_;
};

// A host gives the caption of the column 金额 in the field _金额, and that of _1 in _1.
Text CaptionFromHost(const Text& name, const pqClientDB::TpqClientDataSet& other) {
  // Checking for the underscore first also keeps back() away from an empty name. In GBK the second
  // byte of a character starts at 0x40, so a last byte in this range is a real digit.
  const bool isNumbered =
      name.StartsWith('_') && name.Gbk().back() >= '0' && name.Gbk().back() <= '9';
  const std::optional<int> field = other.FindField(isNumbered ? name : "_"_t + name);
  return field ? other.CurrentText(*field) : Text();
}

}  // namespace

void AddHiddenExportField(const Text& fieldName) { HiddenFields::OfProcess().Add(fieldName); }

Text GetExportCaption(int index, const pqClientDB::TpqClientDataSet& dataSet,
                      const pqClientDB::TpqClientDataSet& other, const NameMap* map) {
  const Text& name = dataSet.FieldAt(index).name;
  if (name.Contains("_全部"_t)) return {};
  // The map goes before the host's field. A hidden field loses just the fallback to its own name.
  Text caption = map && map->contains(name) ? map->at(name) : CaptionFromHost(name, other);
  if (caption.IsEmpty() && !HiddenFields::OfProcess().Contains(name)) return name;
  return caption;
}

}  // namespace pq::pqOutput
