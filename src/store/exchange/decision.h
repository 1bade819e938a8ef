// What the two version lists say about one style, and what the user may therefore do with it.
#pragma once

#include "store/pqXMLTemplate.h"

namespace pq::exchange {

enum class TransferState { kAtOnce, kAskFirst, kRefuse };

struct Comparison {
  Text MyVersion;
  Text SharedVersion;
  Text Status;
  TransferState DownloadState = TransferState::kRefuse;
  TransferState UploadState = TransferState::kRefuse;
};

// Either is null when its list lacks the style.
Comparison CompareStyle(const pqXMLTemplate::TpqTemplateStyleEntity* local,
                        const pqXMLTemplate::TpqTemplateStyleEntity* shared);

}  // namespace pq::exchange
