// The icons of all windows. They are drawn, not stored, so they are sharp at any scaling.
#pragma once

#include <QIcon>

namespace pq::ui {

inline constexpr QSize kIconSize(20, 20);

// clang-format off
enum class Icon {
  kProduct, kPrint, kPrintPage, kPreview, kDesign, kEdit, kExport, kClose, kHelp,
  kFirst, kPrior, kNext, kLast, kUp, kDown,
  kOpen, kFolder, kSave, kSaveAs, kExportFile, kExchange, kRefresh,
  kUndo, kRedo, kCut, kCopy, kPaste,
  kBold, kItalic, kUnderline, kFont, kColor, kBorder, kWrap,
  kAlignLeft, kAlignCenter, kAlignRight, kAlignTop, kAlignMiddle, kAlignBottom,
  kNewTable, kAddLine, kInsertLine, kDeleteLine, kAddCell, kInsertCell, kDeleteCell,
  kMerge, kSplitRows, kSplitColumns, kTaller, kShorter, kEvenWidths, kEvenHeights,
  kField, kFormula, kPicture, kSymbol, kCellProperties, kLineProperties, kProperties, kPageSetup,
  kPortrait, kLandscape,
};
// clang-format on

QIcon MakeIcon(Icon icon);

}  // namespace pq::ui
