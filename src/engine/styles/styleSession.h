#pragma once

#include <cstdint>
#include <memory>

#include "model/template.h"
#include "store/pqStore.h"

namespace pq::pqEngine {

// The host's numbers. Only the first can be used.
enum class StoreKind : uint8_t { kDatabase = 0, kDbf = 1 };

// Whether a style that is saved also becomes its template's selected style.
enum class TrackCurrent { kNo, kYes };

struct TpqTemplateStoreFactory {
  static std::unique_ptr<pqStore::TpqTemplateStore> CreateStore(StoreKind kind);
};

// Which template and which of its styles an engine works on, that style itself, and the store from
// which it comes.
class StyleSession {
 public:
  // Both apply to the next store that is made.
  StoreKind Kind = StoreKind::kDatabase;
  bool BatchMode = false;

  pqStore::TpqTemplateStore& GetTemplateStore();
  void FreeTemplateStore() { store_.reset(); }

  const Text& TemplateName() const { return templateName_; }
  int GetStyleIndex();
  // The two as far as they are known, without asking the store.
  std::pair<Text, int> Choice() const { return {templateName_, styleIndex_}; }
  // Both return whether the choice has changed, after which no style is loaded.
  bool SetTemplateName(const Text& name);
  bool SetStyleIndex(int index);

  pqModel::TpqTemplate& Template() { return template_; }
  bool IsStyleLoaded() const { return isStyleLoaded_; }
  void ForgetLoadedStyle() { isStyleLoaded_ = false; }
  // Also selects the style's printer and paper.
  void LoadStyle(int index);
  void SaveStyle(int index, const Text& styleName);

 private:
  std::unique_ptr<pqStore::TpqTemplateStore> store_;
  Text templateName_;
  int styleIndex_ = -1;  // Negative until the store has named one.
  pqModel::TpqTemplate template_;
  bool isStyleLoaded_ = false;
};

}  // namespace pq::pqEngine
