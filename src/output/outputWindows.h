#pragma once

#include <optional>

#include "output/printOptions.h"

namespace pq::pqModel {
class TpqContent;
}

namespace pq::pqOutput {

// The windows that an output needs. The user interface implements them and the facade hands them
// in, so that nothing below the user interface includes a form. Each is modal, belongs to the
// host's thread and throws desktop::ENoDisplay where it cannot be shown.
class OutputWindows {
 public:
  // Nothing when the user cancels; otherwise `printer` stands on the printer that they chose.
  virtual std::optional<JobOptions> AskPrintOptions(pqPrinters::TpqPrinter& printer,
                                                    const PrintRequest& request) = 0;
  // Whether the user exported any pages. Leaves another page in `pages`.
  virtual bool ShowPageExport(pqModel::TpqContent& pages, int pageCount) = 0;

 protected:
  ~OutputWindows() = default;
};

}  // namespace pq::pqOutput
