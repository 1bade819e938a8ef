#pragma once

#include <functional>

#include "platform/text/text.h"
#include "pq/variant.h"

namespace pq::fuWriteData {

// Pages read these numbers as ErrCode.
enum class WriteError : int32_t {
  kNone = 0,
  kOperationFailed = 1,  // Of an expansion or a batch.
  kMissingArgument = 2,
  kNoData = 3,
  kBadHeadItems = 4,
  kException = 5,
  kBadBillItems = 8,
};

// Writes the header file and the row file of a bill. Each operation returns whether it succeeded,
// reports its own exceptions, and leaves a file that it could not finish as it was. A bill of which
// a part was refused cannot be printed until a new one has been written whole.
class BillWriter {
 public:
  bool WriteReportHead(const Text& reportType, const Text& title, const pqVariant& headData);
  bool WriteColOption(const pqVariant& colWidth, const pqVariant& colTitle);
  bool WriteRowData(const pqVariant& rowData);
  // False only when an earlier error stands: pages do not expect its own to show in the result.
  bool WriteReportEnd(const pqVariant& endData);
  // Both files anew.
  bool WriteData(const Text& reportType, const Text& title, const pqVariant& headData,
                 const pqVariant& endData, const pqVariant& colWidth, const pqVariant& colTitle,
                 const pqVariant& rowData);

  // Runs `step`. Its exception is shown and logged, and sets ErrCode to `error`.
  bool Attempt(WriteError error, const std::function<void()>& step);

  // Sticky: once it is set, nothing more is written.
  WriteError ErrCode = WriteError::kNone;

 private:
  bool DoWriteReportHead(const Text& reportType, const Text& title, const pqVariant& headData);
  bool DoWriteColOption(const pqVariant& colWidth, const pqVariant& colTitle);
  bool DoWriteRowData(const pqVariant& rowData);
  bool DoWriteReportEnd(const pqVariant& endData);
  bool DoWriteData(const Text& reportType, const Text& title, const pqVariant& headData,
                   const pqVariant& endData, const pqVariant& colWidth, const pqVariant& colTitle,
                   const pqVariant& rowData);
  // Each gives back `written`, after marking the data files as holding a whole or a refused bill.
  bool BeginBill(bool written);
  bool Continue(bool written);

  bool WriteHeadData(const Text& reportType, const Text& title, const pqVariant& headData,
                     const pqVariant& endData);
  // False when an error stands or, setting ErrCode to `error`, when `argument` is empty or null.
  bool Accept(const pqVariant& argument, WriteError error = WriteError::kMissingArgument);
  bool Fail(WriteError error);

  int colCount_ = 0;  // Columns without a title count, although they have no field.
};

}  // namespace pq::fuWriteData
