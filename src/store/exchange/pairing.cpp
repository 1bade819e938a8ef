/*
 * Works out which number on the server each style of the store goes by. A lookup before a transfer
 * only reads the two version lists, while recording after it changes the user's list, so that the
 * next lookup finds the recorded number. New numbers are remembered until the lists are read
 * again.
 */
#include "store/exchange/pairing.h"

namespace pq::exchange {
namespace {

using pqXMLTemplate::TpqTemplateEntity;

bool StandsFor(const StylePairing::Entry& local, int sharedIndex) {
  // A style with 5 recorded stands for 5 and no longer for its own index.
  return local.SharedStyleIndex().value_or(local.StyleIndex) == sharedIndex;
}

}  // namespace

int StylePairing::SharedIndexOf(const Text& templateName, const Entry& local) {
  if (const auto recorded = local.SharedStyleIndex()) return *recorded;
  return RecordedFor(templateName, local.StyleIndex) ? NewIndex(templateName) : local.StyleIndex;
}

const StylePairing::Entry* StylePairing::RecordedFor(const Text& templateName,
                                                     int sharedIndex) const {
  for (const Entry* local : LocalStyles(templateName)) {
    // An empty record equals no number, so a style that goes by its own index is not found here.
    if (local->SharedStyleIndex() == sharedIndex) return local;
  }
  return nullptr;
}

void StylePairing::Record(TpqTemplateEntity& localTemplate, Entry& local, int sharedIndex) {
  for (Entry* other : localTemplate.Styles()) {
    if (other != &local && StandsFor(*other, sharedIndex)) other->Forget();
  }
  local.SetSharedStyleIndex(sharedIndex);
}

std::vector<StylePairing::Entry*> StylePairing::LocalStyles(const Text& templateName) const {
  const TpqTemplateEntity* const entity = localList_.FindTemplate(templateName);
  return entity ? entity->Styles() : std::vector<Entry*>();
}

int StylePairing::NewIndex(const Text& templateName) {
  std::set<int>& handedOut = handedOut_[templateName];
  // Numbers given out earlier count too, since no list shows them before their upload: with a
  // highest of 5 the first caller gets 6, the next 7.
  int highest = handedOut.empty() ? 0 : *handedOut.rbegin();
  for (const Entry* local : LocalStyles(templateName)) {
    highest = std::max({highest, local->StyleIndex, local->SharedStyleIndex().value_or(0)});
  }
  if (const TpqTemplateEntity* const shared = serverList_.FindTemplate(templateName)) {
    for (const Entry* style : shared->Styles()) highest = std::max(highest, style->StyleIndex);
  }
  handedOut.insert(highest + 1);
  return highest + 1;
}

}  // namespace pq::exchange
