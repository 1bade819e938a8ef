// Which style on the server each style of the store stands for. Both sides number the styles of a
// template, but a download may land on another index than the server's, and the user's version
// list then records the server's index beside the local one.
#pragma once

#include <map>
#include <set>

#include "store/pqXMLTemplate.h"

namespace pq::exchange {

class StylePairing {
 public:
  using Entry = pqXMLTemplate::TpqTemplateStyleEntity;

  StylePairing(const pqXMLTemplate::TpqXMLTemplate& localList,
               const pqXMLTemplate::TpqXMLTemplate& serverList)
      : localList_(localList), serverList_(serverList) {}

  // Both lists have been read anew.
  void Reset() { handedOut_.clear(); }

  // The server's index of the style that `local` stands for: the one recorded, else its own, unless
  // another local style stands for that one. Then it is a new index, which no style of the server's
  // and no other local style has, for an upload to create.
  int SharedIndexOf(const Text& templateName, const Entry& local);
  // The local style that is recorded to stand for the server's style of `sharedIndex` under another
  // index of its own; null when there is none.
  const Entry* RecordedFor(const Text& templateName, int sharedIndex) const;

  // After a transfer between the two: `local` stands for that style, and no other does. A local
  // style that did is no longer in the store, and its record is forgotten.
  static void Record(pqXMLTemplate::TpqTemplateEntity& localTemplate, Entry& local,
                     int sharedIndex);

 private:
  std::vector<Entry*> LocalStyles(const Text& templateName) const;
  int NewIndex(const Text& templateName);

  const pqXMLTemplate::TpqXMLTemplate& localList_;
  const pqXMLTemplate::TpqXMLTemplate& serverList_;
  std::map<Text, std::set<int>, LessIgnoringCase> handedOut_;  // Since the lists were read.
};

}  // namespace pq::exchange
