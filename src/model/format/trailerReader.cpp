// The options that follow the last cell.

#include "model/format/reader.h"

namespace pq::pqModel {
namespace {

using namespace pqSerializer;

// Two text lengths and the data type, for an expression whose texts are both empty.
constexpr size_t kLeastExpressionSize = 12;
constexpr size_t kLegacyReservedSize = 10100;
constexpr int kMaxLegacyPrinterNameSize = 65535;

// Before there were sort orders, all fields were ascending.
Text AllAscending(const Text& fields) { return fields.Replaced(";"_t, "<升序>;"_t) + "<升序>"_t; }

}  // namespace

// Takes the fields in the order in which WriteTrailer puts them; a field read out of turn would
// shift all that follow.
void ModelReader::ReadTrailer() {
  print_.FixRow = in_.ReadBoolean();
  print_.StartPage = Checked(in_.ReadInteger(), kStartPageLimits);
  print_.QuickPrint = in_.ReadBoolean();
  print_.WordWrap = in_.ReadBoolean();
  ReadSplitOptions();
  print_.Options = in_.ReadInteger();
  ReadSortFields();
  in_.ReadInteger();  // Reserved1
  page_.PaperName = in_.ReadString();
  page_.Orientation = static_cast<TpqOrientation>(in_.ReadInteger());
  print_.Reserved2 = in_.ReadInteger();
  print_.ShowAllTotal = in_.ReadBoolean();
  print_.FenDanOnePage = in_.ReadBoolean();
  page_.PrinterName = in_.ReadString();
  page_.UsePrinterName = in_.ReadBoolean();
  page_.PaperWidth = in_.ReadInteger();
  page_.PaperHeight = in_.ReadInteger();
  print_.Expressions = ReadExpressions();
  // Older streams have no such fields, and the paper bin keeps its default.
  if (!Has(kPaperBin)) return;
  page_.PaperBin = in_.ReadInteger();
  print_.Reserved3 = in_.ReadInteger();
  print_.Reserved4 = in_.ReadInteger();
}

// Serves both layouts, which differ here only in how the field name is stored.
void ModelReader::ReadSplitOptions() {
  print_.FenDan = in_.ReadInteger();
  print_.FenDanField = legacy_ ? in_.ReadBlock256() : in_.ReadString();
  print_.FenDanMode = in_.ReadInteger();
  print_.FenDanBegin = in_.ReadInteger();
  print_.FenDanEnd = in_.ReadInteger();
  print_.OneRow = in_.ReadInteger();
  print_.UsePOS = in_.ReadBoolean();
  print_.OnePage = in_.ReadBoolean();
}

// A list without orders gets them: "数量;金额" becomes "数量<升序>;金额<升序>". Before there was a list, the
// split field serves if DetailSort holds, so ReadSplitOptions must have run.
void ModelReader::ReadSortFields() {
  if (Has(kSortOrders)) {
    print_.DetailSortFields = in_.ReadString();
  } else if (Has(kSortFields)) {
    print_.DetailSortFields = AllAscending(in_.ReadString());
  } else if (print_.DetailSort()) {
    print_.DetailSortFields = AllAscending(print_.FenDanField);
  }
}

std::vector<TExpressInfo> ModelReader::ReadExpressions() {
  // ReadCount limits the number by the bytes left before the vector is allocated.
  std::vector<TExpressInfo> expressions(ReadCount(kLeastExpressionSize));
  for (TExpressInfo& expression : expressions) {
    // Braces evaluate from left to right, so the three reads follow the stream. Arguments in
    // parentheses would not promise that order.
    expression = {ReadText(), ReadText(), in_.ReadInteger()};
  }
  return expressions;
}

void ModelReader::ReadLegacyTrailer() {
  print_.FixRow = in_.ReadBoolean();
  in_.Skip(kLegacyReservedSize);
  print_.StartPage = in_.ReadInteger();
  print_.QuickPrint = in_.ReadBoolean();
  // Streams before kSplitBills have nothing more to read, and the remaining options keep their
  // defaults.
  if (!Has(kSplitBills)) return;
  // This and the other values read without a target only move the stream on, so those options keep
  // their defaults.
  in_.ReadByte();  // WordWrap
  ReadSplitOptions();
  in_.ReadInteger();  // Options
  in_.ReadInteger();  // Reserved1
  page_.PaperName = in_.ReadBlock256();
  in_.ReadInteger();  // Orientation
  print_.Reserved2 = in_.ReadInteger();
  in_.Skip(2);
  ReadLegacyPrinter();
}

// What some files hold after the printer, a paper size and expressions, is not used.
void ModelReader::ReadLegacyPrinter() {
  const size_t start = in_.Position();
  // From kCellExpressions on, the printer may be stored with a length. Only the value can tell: 0
  // to 65535 counts as a length and the data is skipped. Anything else, and -1 for older versions,
  // leads to the block.
  const int length = Has(kCellExpressions) ? in_.ReadInteger() : -1;
  if (length >= 0 && length <= kMaxLegacyPrinterNameSize) {
    in_.Skip(length);
  } else {
    // The trial read has moved the stream, so it goes back before the block is read.
    in_.Seek(start);
    page_.PrinterName = in_.ReadBlock256();
    in_.Skip(1);
  }
  page_.UsePrinterName = in_.ReadBoolean();
}

// Two versions stored A4 wrongly.
void ModelReader::MendOldPaper() {
  if (version_ == kCellExpressions && page_.PaperName.Contains("A4"_t)) {
    const PageSettings a4;
    // A default PageSettings supplies the upright A4 size, and landscape swaps its sides.
    page_.PaperWidth = page_.IsLandscape() ? a4.PaperHeight : a4.PaperWidth;
    page_.PaperHeight = page_.IsLandscape() ? a4.PaperWidth : a4.PaperHeight;
  }
  // ReadLegacyTrailer drops the stored orientation, so it is derived from the page: 1100 wide and
  // 800 high is landscape.
  if (version_ == kWideNumberFormats && page_.PageWidth > page_.PageHeight &&
      SameText(page_.PaperName, "A4"_t)) {
    page_.Orientation = TpqOrientation::kLandscape;
  }
}

}  // namespace pq::pqModel
