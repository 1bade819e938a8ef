#pragma once

#include "store/pqStore.h"

namespace pq::fuExchange {

// Lets the user compare the styles of `store` with those on the template server, and upload or
// download them. It opens on the given style; `styleEntry` is that style's entry in GetStyleList.
// Afterwards any style may have changed; a downloaded one is its template's selected style.
void ShowExchange(pqStore::TpqTemplateStore& store, const Text& templateName, int styleIndex,
                  const Text& styleEntry);

}  // namespace pq::fuExchange
