#pragma once

#include <cstdint>
#include <functional>

#include "base/pqProgressor.h"
#include "store/pqStore.h"

namespace pq::pqEngine {

// A basic style that a style database offers for update, as it was read from there.
struct OfferedStyle {
  Text name;
  Bytes bytes;
  int64_t recNumber = 0;
  int32_t version = 0;
};

// Takes the basic styles that have been dropped into the update folder over into a store, and moves
// what it has taken into the subfolder 更新成功. The users' choices of style stay as they are.
//
// Several processes may update from one folder at the same time: one at a time takes what lies
// there, so that each style is taken once, and what someone else has taken meanwhile is skipped.
class StyleUpdate {
 public:
  // `store` is asked only when there is something to take. `onUpdated` hears each template's name.
  StyleUpdate(std::function<pqStore::TpqTemplateStore&()> store,
              std::function<void(const Text&)> onUpdated)
      : store_(std::move(store)), onUpdated_(std::move(onUpdated)) {}

  // Neither throws: it has nobody to tell but the user, who sees what failed in one box, and the
  // log. A host that updates as it starts must still start.

  // From a whole style database, whose styles must all load before any is taken. After a failure
  // the database stays where it is.
  void UpdateFromDatabase();
  // From single style files. One that fails stays where it is, and the others are taken.
  void UpdateFromFiles();

 private:
  void TakeDatabase(pqStore::TpqTemplateStore& source);
  void TakeTemplates(pqStore::TpqTemplateStore& source, pqProgressor::TpqProgressor& progress);
  void TakeBasicStyle(const OfferedStyle& style);
  // Adds what failed to `failures`.
  void TakeFiles(TextList& failures);
  void TakeFile(const Path& fileName, const TextList& fileList);
  void SaveBasicStyle(const Text& name, ByteView style);

  std::function<pqStore::TpqTemplateStore&()> store_;
  std::function<void(const Text&)> onUpdated_;
};

// The number that lines such as "12;销售单.QVK" give `fileName`; 0 when they give none.
int64_t FindRecNumber(const Text& fileName, const TextList& lines);

}  // namespace pq::pqEngine
