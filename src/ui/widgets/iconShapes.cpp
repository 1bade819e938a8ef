/*
 * Describes each icon as a stack of painted paths on the 0 to 19 grid. LayersOf maps an Icon to
 * its layers, which DrawnIcon fetches at each paint and draws in the order given, so an opaque
 * layer hides what lies under it. Paints and outlines that several icons share are constants at
 * the top. The plus, cross and pencil badges lie towards the lower right corner and come last in
 * their lists, so they stay on top. A layer keeps a bare pointer to its path, so a path must be a
 * string that outlives it, as literals do.
 */
#include "ui/widgets/iconShapes.h"

namespace pq::ui {
namespace {

// Line colours need no alpha, since they are drawn opaque, but a fill does: 0 is fully transparent
// and leaves a mere outline, while 0xFFCFE2F8 covers the layers below.
constexpr IconPaint kInk{0x3C4653, 0, 1};
constexpr IconPaint kStrong{0x3C4653, 0, 1.6};
constexpr IconPaint kHeavy{0x3C4653, 0, 2.4};
constexpr IconPaint kPaper{0x3C4653, 0xFFFFFFFF, 1};
constexpr IconPaint kTint{0x2563B0, 0xFFCFE2F8, 1};
constexpr IconPaint kSolid{0x2563B0, 0xFF2563B0, 2};
constexpr IconPaint kAmber{0x9A6A12, 0xFFFBD98A, 1};
constexpr IconPaint kBlue{0x2563B0, 0, 1.6};
constexpr IconPaint kGreen{0x1E8E4A, 0, 2};
constexpr IconPaint kRed{0xD03A2F, 0, 1.8};

// The second run draws the folded corner. Filling closes it to a triangle inside the sheet, and
// under Qt's default odd-even rule an area covered twice stays unfilled, so the fold shows the
// background.
constexpr char kSheet[] = "M 3 1 L 11 1 L 15 5 L 15 18 L 3 18 Z M 11 1 L 11 5 L 15 5";
constexpr char kTable[] = "R 2 3 17 15 M 2 7 L 17 7 M 2 11 L 17 11 M 7 3 L 7 15 M 12 3 L 12 15";
constexpr char kCell[] = "R 2 2 17 17";
constexpr char kPencil[] = "M 9 18 L 10 14.5 L 16 8.5 L 18.5 11 L 12.5 17 Z";
// Centred on (14.5, 15), in the same corner as kCross, so either can mark a table, line or cell
// icon as adding or deleting.
constexpr char kPlus[] = "M 14.5 11.5 L 14.5 18.5 M 11 15 L 18 15";
constexpr char kCross[] = "M 12 12 L 18 18 M 18 12 L 12 18";
constexpr char kFolderBack[] = "M 1 16 L 1 3 L 7 3 L 9 5 L 17 5 L 17 16 Z";
constexpr char kDisk[] = "M 2 2 L 14 2 L 17 5 L 17 17 L 2 17 Z";
constexpr char kDiskLabels[] = "R 6 2 12 7 R 5 11 14 17";

}  // namespace

// The switch has no default label, so a compiler can warn when a new Icon has no case here.
std::vector<IconLayer> LayersOf(Icon icon) {
  switch (icon) {
    case Icon::kProduct:
      return {{kSolid, "R 1 1 18 18"},
              {kPaper, "M 5 3 L 14 3 L 14 16 L 12 15 L 9.5 16 L 7 15 L 5 16 Z"},
              {kBlue, "M 7 6 L 12 6 M 7 9 L 12 9 M 7 12 L 10 12"}};
    case Icon::kPrint:
      return {
          {kPaper, "R 5 2 14 7"}, {kTint, "R 2 7 17 14"}, {kPaper, "R 5 11 14 17 M 7 14 L 12 14"}};
    case Icon::kPrintPage:
      return {{kPaper, kSheet}, {kTint, "R 7 11 18 16"}, {kPaper, "R 10 8 15 11 R 10 14 15 18"}};
    case Icon::kPreview:
      // The opaque lens hides part of the sheet. Its centre is (11, 12) and its radius 4, so the
      // handle starts at (14, 15), about 4.24 from the centre and just outside the rim.
      return {{kPaper, kSheet}, {kTint, "O 7 8 15 16"}, {kBlue, "M 14 15 L 18 18"}};
    case Icon::kDesign:
      return {{kPaper, kTable}, {kTint, kPencil}};
    case Icon::kEdit:
      return {{kInk, "M 2 18 L 17 18"}, {kTint, "M 4 15 L 5 11 L 14 2 L 17 5 L 8 14 Z"}};
    case Icon::kExport:
      return {{kPaper, kTable}, {kGreen, "M 9 15 L 18 15 M 15 12 L 18 15 L 15 18"}};
    case Icon::kClose:
      // The door frame is left open between y 6 and y 13, and the arrow passes through that gap at
      // y 9.5.
      return {{kInk, "M 11 6 L 11 2 L 3 2 L 3 17 L 11 17 L 11 13"},
              {kRed, "M 7 9.5 L 18 9.5 M 15 6.5 L 18 9.5 L 15 12.5"}};
    case Icon::kHelp:
      return {
          {kTint, "O 1 1 18 18"},
          {kBlue, "M 7 7 Q 7 5 9.5 5 Q 12 5 12 7 Q 12 8.5 9.5 9.5 L 9.5 11 M 9.5 14 L 9.5 14.2"}};
    case Icon::kFirst:
      // kFirst and kLast mirror each other about x 9.5, as do kPrior and kNext: x 14 here becomes
      // 19 - 14 = 5 there. Change both of a pair together.
      return {{kBlue, "M 5 4 L 5 15 M 14 4 L 8.5 9.5 L 14 15"}};
    case Icon::kPrior:
      return {{kBlue, "M 12 4 L 6.5 9.5 L 12 15"}};
    case Icon::kNext:
      return {{kBlue, "M 7 4 L 12.5 9.5 L 7 15"}};
    case Icon::kLast:
      return {{kBlue, "M 14 4 L 14 15 M 5 4 L 10.5 9.5 L 5 15"}};
    case Icon::kUp:
      return {{kBlue, "M 9.5 16 L 9.5 3 M 4.5 8 L 9.5 3 L 14.5 8"}};
    case Icon::kDown:
      return {{kBlue, "M 9.5 3 L 9.5 16 M 4.5 11 L 9.5 16 L 14.5 11"}};
    case Icon::kOpen:
      // The front flap covers the lower part of the back, which kFolder shows alone.
      return {{kAmber, kFolderBack}, {kAmber, "M 1 16 L 4 9 L 19 9 L 16 16 Z"}};
    case Icon::kFolder:
      return {{kAmber, kFolderBack}};
    case Icon::kSave:
      return {{kTint, kDisk}, {kPaper, kDiskLabels}};
    case Icon::kSaveAs:
      return {{kTint, kDisk}, {kPaper, kDiskLabels}, {kAmber, kPencil}};
    case Icon::kExportFile:
      return {{kPaper, kSheet}, {kGreen, "M 8 12 L 18 12 M 15 9 L 18 12 L 15 15"}};
    case Icon::kExchange:
      return {{kGreen, "M 6 16 L 6 3 M 2.5 6.5 L 6 3 L 9.5 6.5"},
              {kBlue, "M 13 3 L 13 16 M 9.5 12.5 L 13 16 L 16.5 12.5"}};
    case Icon::kRefresh:
      return {{kGreen,
               "M 16 10 Q 15.5 16 9.5 16 Q 3.5 15.5 3.5 9.5 Q 4 3.5 10 3.5 Q 13 3.5 15.5 6.5 M 16 "
               "2.5 L 16 7 L 11.5 7"}};
    case Icon::kUndo:
      // kRedo is this path with each x replaced by 19 - x.
      return {{kBlue, "M 7 3 L 3 7 L 7 11 M 3 7 L 11 7 Q 16 7 16 11.5 Q 16 16 11 16 L 8 16"}};
    case Icon::kRedo:
      return {{kBlue, "M 12 3 L 16 7 L 12 11 M 16 7 L 8 7 Q 3 7 3 11.5 Q 3 16 8 16 L 11 16"}};
    case Icon::kCut:
      return {{kStrong, "M 5 2 L 12.5 13 M 14 2 L 6.5 13"},
              {kBlue, "O 3 12.5 8 17.5 O 11 12.5 16 17.5"}};
    case Icon::kCopy:
      return {{kPaper, "R 3 2 12 13"}, {kTint, "R 7 6 16 17"}};
    case Icon::kPaste:
      return {{kAmber, "R 3 3 14 16"},
              {kPaper, "R 6 2 11 5"},
              {kPaper, "R 9 8 17 18 M 11 12 L 15 12 M 11 15 L 15 15"}};
    case Icon::kBold:
      return {{kHeavy,
               "M 6 4 L 6 15 L 10.5 15 Q 14 15 14 12 Q 14 9 10 9 Q 13 9 13 6.5 Q 13 4 10 4 Z M 6 9 "
               "L 10 9"}};
    case Icon::kItalic:
      return {{kStrong, "M 9 4 L 15 4 M 5 15 L 11 15 M 12 4 L 8 15"}};
    case Icon::kUnderline:
      return {{kStrong, "M 5.5 3 L 5.5 9 Q 5.5 13.5 9.5 13.5 Q 13.5 13.5 13.5 9 L 13.5 3"},
              {kInk, "M 4 17 L 15 17"}};
    case Icon::kFont:
      return {{kStrong, "M 2 16 L 7 3 L 12 16 M 4 12 L 10 12"},
              {kBlue, "M 13 11 L 15.5 4 L 18 11 M 14 9 L 17 9"}};
    case Icon::kColor:
      // The red paint has no fill, but the bar still looks solid: its edges at y 15.5 and 17 are
      // drawn 1.8 wide, so the strokes reach 16.4 and 16.1 and overlap.
      return {{kStrong, "M 5 12 L 9.5 2 L 14 12 M 7 9 L 12 9"}, {kRed, "R 3 15.5 16 17"}};
    case Icon::kBorder:
      // The outer frame of the table is drawn again in a wider blue line, over the same corners as
      // in kTable.
      return {{kPaper, kTable}, {kBlue, "R 2 3 17 15"}};
    case Icon::kWrap:
      return {{kInk, "M 2 4 L 17 4 M 2 15 L 6 15"},
              {kBlue, "M 2 9 L 14 9 Q 17 9 17 12 Q 17 15 14 15 L 10 15 M 12 13 L 10 15 L 12 17"}};
    case Icon::kAlignLeft:
      return {{kInk, "M 2 4 L 17 4 M 2 8 L 11 8 M 2 12 L 17 12 M 2 16 L 11 16"}};
    case Icon::kAlignCenter:
      return {{kInk, "M 2 4 L 17 4 M 5 8 L 14 8 M 2 12 L 17 12 M 5 16 L 14 16"}};
    case Icon::kAlignRight:
      return {{kInk, "M 2 4 L 17 4 M 8 8 L 17 8 M 2 12 L 17 12 M 8 16 L 17 16"}};
    case Icon::kAlignTop:
      // The three vertical alignments differ only in where the two text lines lie: y 5 and 8 here,
      // 8 and 11 in the middle, 11 and 14 at the bottom.
      return {{kPaper, kCell}, {kBlue, "M 6 5 L 13 5 M 6 8 L 13 8"}};
    case Icon::kAlignMiddle:
      return {{kPaper, kCell}, {kBlue, "M 6 8 L 13 8 M 6 11 L 13 11"}};
    case Icon::kAlignBottom:
      return {{kPaper, kCell}, {kBlue, "M 6 11 L 13 11 M 6 14 L 13 14"}};
    case Icon::kNewTable:
      return {{kPaper, kTable}, {kTint, "R 2 3 17 7"}, {kGreen, kPlus}};
    case Icon::kAddLine:
      // The tinted line lies below the table, at y 10 to 14, whereas kInsertLine and kDeleteLine
      // tint one within it, at y 6 to 10. The cell icons follow the same scheme from left to
      // right.
      return {{kPaper, "R 2 2 17 10 M 2 6 L 17 6"}, {kTint, "R 2 10 17 14"}, {kGreen, kPlus}};
    case Icon::kInsertLine:
      return {{kPaper, "R 2 2 17 14"}, {kTint, "R 2 6 17 10"}, {kGreen, kPlus}};
    case Icon::kDeleteLine:
      return {{kPaper, "R 2 2 17 14"}, {kTint, "R 2 6 17 10"}, {kRed, kCross}};
    case Icon::kAddCell:
      return {{kPaper, "R 1 4 11 11 M 6 4 L 6 11"}, {kTint, "R 11 4 17 11"}, {kGreen, kPlus}};
    case Icon::kInsertCell:
      return {{kPaper, "R 1 4 17 11"}, {kTint, "R 6 4 12 11"}, {kGreen, kPlus}};
    case Icon::kDeleteCell:
      return {{kPaper, "R 1 4 17 11"}, {kTint, "R 6 4 12 11"}, {kRed, kCross}};
    case Icon::kMerge:
      return {{kPaper, "R 1 3 18 16"},
              {kBlue,
               "M 3 9.5 L 8 9.5 M 6 7 L 8 9.5 L 6 12 M 16 9.5 L 11 9.5 M 13 7 L 11 9.5 L 13 12"}};
    case Icon::kSplitRows:
      // The cut runs at 9.5, halfway between the cell's edges at 2 and 17, and sticks out 1.5
      // beyond each side. kSplitColumns is the same with x and y exchanged.
      return {{kPaper, kCell}, {kBlue, "M 0.5 9.5 L 18.5 9.5"}};
    case Icon::kSplitColumns:
      return {{kPaper, kCell}, {kBlue, "M 9.5 0.5 L 9.5 18.5"}};
    case Icon::kTaller:
      // The lines are 7 apart and the arrowheads point outwards. In kShorter they are 3 apart and
      // two arrows point at each other.
      return {{kInk, "M 10 3 L 18 3 M 10 10 L 18 10 M 10 17 L 18 17"},
              {kBlue, "M 4 2 L 4 17 M 1.5 5 L 4 2 L 6.5 5 M 1.5 14 L 4 17 L 6.5 14"}};
    case Icon::kShorter:
      return {{kInk, "M 10 7 L 18 7 M 10 10 L 18 10 M 10 13 L 18 13"},
              {kBlue, "M 4 1 L 4 8 M 1.5 5 L 4 8 L 6.5 5 M 4 18 L 4 11 M 1.5 14 L 4 11 L 6.5 14"}};
    case Icon::kEvenWidths:
      return {{kPaper, "R 2 8 17 17 M 7 8 L 7 17 M 12 8 L 12 17"},
              {kBlue, "M 2 4 L 17 4 M 2 2.5 L 2 5.5 M 17 2.5 L 17 5.5"}};
    case Icon::kEvenHeights:
      return {{kPaper, "R 8 2 17 17 M 8 7 L 17 7 M 8 12 L 17 12"},
              {kBlue, "M 4 2 L 4 17 M 2.5 2 L 5.5 2 M 2.5 17 L 5.5 17"}};
    case Icon::kField:
      // The side of the drum has no stroke across its top, because the path is left open there.
      // The oval drawn next is centred on that edge, at y 5, and forms the lid.
      return {{kTint, "M 3 5 L 3 15 Q 9.5 20 16 15 L 16 5"},
              {kPaper, "O 3 2 16 8"},
              {kInk, "M 3 10 Q 9.5 15 16 10"}};
    case Icon::kFormula:
      return {{kStrong, "M 2 17 Q 5 17 5.5 13 L 7 6 Q 7.5 2 11 2.5 M 4 8 L 10 8"},
              {kBlue, "M 11 10 L 17 16 M 17 10 L 11 16"}};
    case Icon::kPicture:
      return {{kPaper, "R 2 3 17 16"},
              {kTint, "M 2 16 L 7 9 L 11 14 L 13 12 L 17 16 Z"},
              {kAmber, "O 11.5 5 15 8.5"}};
    case Icon::kSymbol:
      return {{kBlue, "O 3 3 16 16 M 9.5 3 L 9.5 16 M 3 9.5 L 16 9.5"}};
    case Icon::kCellProperties:
      return {{kTint, "R 2 3 15 13"}, {kAmber, kPencil}};
    case Icon::kLineProperties:
      return {{kPaper, "R 2 2 17 14"}, {kTint, "R 2 6 17 10"}, {kAmber, kPencil}};
    case Icon::kProperties:
      // Each knob is centred on its line, for example y 2 to 6 on the line at 4, and its opaque
      // fill hides the line behind it.
      return {{kInk, "M 2 4 L 17 4 M 2 10 L 17 10 M 2 16 L 17 16"},
              {kTint, "O 4 2 8 6 O 11 8 15 12 O 6 14 10 18"}};
    case Icon::kPageSetup:
      return {{kPaper, "R 3 1 16 18"},
              {kBlue, "M 6 4 L 6 15 M 13 4 L 13 15"},
              {kInk, "M 4 5 L 15 5 M 4 14 L 15 14"}};
    case Icon::kPortrait:
      return {{kPaper, kSheet}, {kInk, "M 6 9 L 12 9 M 6 12 L 12 12 M 6 15 L 10 15"}};
    case Icon::kLandscape:
      return {{kPaper, "M 1 4 L 14 4 L 18 8 L 18 16 L 1 16 Z M 14 4 L 14 8 L 18 8"},
              {kInk, "M 4 10 L 14 10 M 4 13 L 11 13"}};
  }
  // Reached only by a value that is no enumerator. Such an icon has no layers and paints nothing.
  return {};
}

}  // namespace pq::ui
