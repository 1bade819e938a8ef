#pragma once

#include "platform/table/table.h"
#include "platform/variant/interfaces.h"
#include "platform/variant/variant.h"
#include "pq/pqReportIntf.h"

namespace pq::fuOCXReport {

// Pages get these numbers from SetcompanyData.
enum class CompanyResult : int32_t {
  kStored = 0,
  kNoText = 2,
  kNoBill = 3,
  kBadItemCount = 4,
  kFailed = 5,
};

// The panel's engine, and the bill that it has been given. Failures are thrown.
class PanelReport {
 public:
  enum class Needs {
    kEngine,
    kRows,       // The row file too, unless the engine has its rows.
    kWholeBill,  // And the header file afresh.
  };

  // Makes the engine on first use. It lives as long as this object.
  IpqReport& GetReport(Needs needs = Needs::kEngine);
  // Has both files read again before they are next used.
  void ReloadLater();

  // A bill that comes as packets instead of files. Returns the engine's result.
  int32_t SetBill(const pqVariant& masterData, const pqVariant& detailData,
                  const Text& templateName);
  // Throws while the bill of the data files, unless packets replaced it, was refused in part.
  void RequireWholeBill() const;
  // Stores the "~"-separated values in the company fields of the header file.
  CompanyResult SetCompanyData(const pqVariant& values);

 private:
  void LoadHeader();

  Ref<IpqReport> engine_;
  table::Table header_;
  Text templateName_;
  bool reloadPending_ = false;
  bool detailLoaded_ = false;
  bool isBillOfPackets_ = false;
};

}  // namespace pq::fuOCXReport
