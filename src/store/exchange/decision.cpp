/*
 * Compares a style's local entry with the shared one and decides whether a download or an upload
 * may go ahead at once, must ask first or is refused. A missing side is settled first; otherwise
 * committed versions are compared, then checksums. CompareStyle adds the version texts to the
 * decision.
 */
#include "store/exchange/decision.h"

namespace pq::exchange {
namespace {

using pqXMLTemplate::TpqTemplateStyleEntity;
using enum TransferState;

struct Decision {
  Text status;
  TransferState download;
  TransferState upload;
};

Decision DecideBetween(const TpqTemplateStyleEntity& local, const TpqTemplateStyleEntity& shared) {
  // Version 0 means never uploaded, so the versions say nothing about which side is newer and both
  // directions ask.
  if (local.CommittedVersion() == 0) return {"本机没上传过，中心有"_t, kAskFirst, kAskFirst};
  const bool isSame = SameText(local.CheckSum, shared.CheckSum);
  if (shared.CommittedVersion() > local.CommittedVersion()) {
    if (isSame) return {"本机较老，但与共享内容一样"_t, kAtOnce, kAtOnce};
    return {"本机较老，与共享内容不一样"_t, kAskFirst, kAskFirst};
  }
  if (shared.CommittedVersion() < local.CommittedVersion()) {
    if (isSame) return {"本机较新，与共享内容一样"_t, kAtOnce, kAtOnce};
    // With local version 5 and shared version 3, uploading moves forward, but downloading would
    // replace newer, different content and so asks.
    return {"本机较新，并且内容已修改"_t, kAskFirst, kAtOnce};
  }
  return {isSame ? "版本一样，内容也一样"_t : "版本一样，但内容已修改"_t, kAskFirst, kAskFirst};
}

// At least one entry must be given: a null local entry is taken to mean that the shared one
// exists.
Decision Decide(const TpqTemplateStyleEntity* local, const TpqTemplateStyleEntity* shared) {
  if (local == nullptr) return {"本机没有，中心有"_t, kAtOnce, kRefuse};
  if (shared != nullptr) return DecideBetween(*local, *shared);
  if (local->CommittedVersion() == 0) return {"本机没上传过，中心没有"_t, kRefuse, kAtOnce};
  return {"本机上传过，中心没有"_t, kRefuse, kAtOnce};
}

Text VersionText(const TpqTemplateStyleEntity* entry) {
  return entry ? entry->GetVersionText() : "没有"_t;
}

}  // namespace

Comparison CompareStyle(const TpqTemplateStyleEntity* local, const TpqTemplateStyleEntity* shared) {
  const Decision decision = Decide(local, shared);
  const bool isUnknown = local != nullptr && local->CommittedVersion() == 0;
  return {.MyVersion = isUnknown ? "未知"_t : VersionText(local),
          .SharedVersion = VersionText(shared),
          .Status = decision.status,
          .DownloadState = decision.download,
          .UploadState = decision.upload};
}

}  // namespace pq::exchange
