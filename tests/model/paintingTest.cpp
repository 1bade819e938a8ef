/*
 * Checks what cells and pages draw in the designer, in the preview and on paper. Most cases build
 * a small style, paint it onto a ListingCanvas and compare the recorded strokes, fills, texts and
 * pictures with exact coordinates. Others write a real PDF and read its text or its ink back.
 * Coordinates follow from a table that starts at 76, 76 with cells 100 wide and 16 high, unless a
 * case changes them. Watermark text and configuration are set through pqUtils and not on the page
 * object.
 */
#include <gmock/gmock.h>

#include <regex>

#include "base/pqUtils.h"
#include "platform/canvas/pdfDocument.h"
#include "platform/canvas/recording.h"
#include "platform/files/files.h"
#include "support/pdf.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"
#include "support/shortcuts.h"
#include "support/styles.h"

namespace pq::pqModel {
namespace {

using canvas::Pen;
using test::MakeStyle;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// One recorded line. Comparison includes the pen, so an expected stroke written without one
// matches only a line drawn with the default pen.
struct Stroke {
  Point from;
  Point to;
  Pen pen;

  friend bool operator==(const Stroke&, const Stroke&) = default;
};

// Keeps the arguments of drawing calls in call order instead of drawing. Fill colours, fonts and
// text styles are dropped, so a test cannot check them here. A recording fails the test, because
// its contents would be missing from the lists.
struct ListingCanvas : canvas::Canvas {
  void DrawLine(Point from, Point to, const Pen& pen) override {
    strokes.push_back({from, to, pen});
  }
  void FillRect(const Rect& rect, Color) override { fills.push_back(rect); }
  void DrawText(const Rect& rect, const Text& text, const canvas::LogFont&,
                const canvas::TextStyle&) override {
    texts.push_back(text.ToUtf8());
    lastTextRect = rect;
  }
  void DrawPicture(const Rect& rect, const canvas::Picture&) override { pictures.push_back(rect); }
  void DrawRecording(const canvas::Recording&) override {
    ADD_FAILURE() << "cells draw no recordings";
  }

  std::vector<Stroke> strokes;
  std::vector<Rect> fills;
  std::vector<std::string> texts;
  Rect lastTextRect;
  std::vector<Rect> pictures;
};

// Paints a single cell in the given mode, without the page around it, whereas Printed goes through
// the whole page as for paper.
ListingCanvas Painted(TpqCell& cell, PaintMode mode) {
  ListingCanvas canvas;
  cell.Paint(canvas, mode);
  return canvas;
}

ListingCanvas Printed(TpqModel& model) {
  ListingCanvas canvas;
  model.PrintPage(canvas);
  return canvas;
}

TEST(Painting, OnlyTheDesignerShowsGridBackCoverAndExpressions) {
  const auto style = MakeStyle({{"a", "b"}, {"c", ""}});
  style->LastLine().Kind = TpqLineKind::kBackCover;
  TpqCell& cell = style->GetCellAt(1, 1);
  cell.SetExpression("=1+1"_t);
  for (const Side side : {Side::kLeft, Side::kTop, Side::kRight})
    cell.SetBorderVisible(side, false);

  const ListingCanvas design = Painted(cell, PaintMode::kDesign);
  // The cell spans 176 to 276 across and 92 to 108 down. Of the three hidden borders the designer
  // draws the right one as a grey grid line, and the visible bottom border turns green on a back
  // cover line. In the preview that border is black and the grid line is gone.
  EXPECT_THAT(design.strokes,
              ElementsAre(Stroke{{276, 92}, {276, 108}, {Color::Rgb(192, 192, 192)}},
                          Stroke{{176, 108}, {276, 108}, {Color::Rgb(0, 102, 51)}}));
  EXPECT_THAT(design.texts, ElementsAre("=1+1"));

  const ListingCanvas preview = Painted(cell, PaintMode::kPreview);
  EXPECT_THAT(preview.strokes, ElementsAre(Stroke{{176, 108}, {276, 108}, {kBlack}}));
  EXPECT_THAT(preview.texts, IsEmpty());
}

TEST(Painting, DrawsBackgroundDiagonalsAndThinDashes) {
  const auto style = MakeStyle({{""}});
  TpqCell& cell = style->GetCellAt(0, 0);
  cell.SetCellColor(Color::Rgb(255, 255, 0));
  cell.SetDiagonals(kLeftDiagonal2 | kRightDiagonal3);
  // A dashed border keeps no thickness: the 3 given here is stored and drawn as 0.
  cell.SetBorder(Side::kLeft, {.style = PenStyle::kDash, .width = 3});

  const ListingCanvas canvas = Painted(cell, PaintMode::kPrint);
  EXPECT_THAT(canvas.fills, ElementsAre(Rect{76, 77, 177, 92}));
  // The diagonals run inside the borders, from 77 to 175 and from 77 to 91. One ends halfway down
  // the right side, at (77 + 91) / 2 = 84, the other halfway along the bottom, at (77 + 175) / 2 =
  // 126.
  EXPECT_THAT(canvas.strokes, Contains(Stroke{{77, 77}, {175, 84}}));
  EXPECT_THAT(canvas.strokes, Contains(Stroke{{175, 77}, {126, 91}}));
  EXPECT_THAT(canvas.strokes, Contains(Stroke{{76, 76}, {76, 92}, {kBlack, 0, PenStyle::kDash}}));
  EXPECT_EQ(cell.Border(Side::kLeft).width, 0);
}

TEST(Painting, AWindowGetsTheCellsThatMeetItsZoomedClip) {
  const auto style = MakeStyle({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
  style->MergeCellRange(0, 1, 2, 1);
  style->ReportScale = 200;
  ListingCanvas canvas;
  style->PaintPage(canvas, {400, 226, 600, 240}, PaintMode::kDesign);
  EXPECT_THAT(canvas.texts, ElementsAre("beh", "i"));
}

TEST(Painting, PaperAndPreviewLeaveTheTableLinesOutWhereTheStyleDoesNotPrintThem) {
  const auto style = MakeStyle({{"a", "b"}});
  for (const auto& cell : style->GetLine(0).Cells()) {
    for (const Side side : {Side::kLeft, Side::kTop, Side::kRight, Side::kBottom}) {
      cell->SetBorderVisible(side, true);
    }
  }
  const auto preview = [&](PaintMode mode) {
    ListingCanvas canvas;
    style->PaintPage(canvas, {0, 0, 2000, 2000}, mode);
    return canvas;
  };
  // Two cells with four borders each give 8 strokes, since the edge they share is drawn by both.
  // The preview must lose exactly these 8 when the switch goes off and keep the edges of the
  // sheet.
  ASSERT_EQ(Printed(*style).strokes.size(), 8u);
  const size_t previewed = preview(PaintMode::kPreview).strokes.size();  // The sheet's edges too.
  const size_t designed = preview(PaintMode::kDesign).strokes.size();

  style->Print.PrintGridLine = false;
  EXPECT_THAT(Printed(*style).strokes, IsEmpty());
  EXPECT_THAT(Printed(*style).texts, ElementsAre("a", "b"));
  EXPECT_EQ(preview(PaintMode::kPreview).strokes.size(), previewed - 8);
  EXPECT_EQ(preview(PaintMode::kDesign).strokes.size(), designed) << "the designer shows them";
}

TEST(Painting, APrintedPageHoldsItsWrappedTextWhereTheLayoutPutIt) {
  const auto style = MakeStyle({{"耐高温硅胶密封圈三型"}, {"12.50"}});
  const Path file = test::Sandbox() / "page.pdf";
  canvas::PdfDocument pdf(file, {});
  style->PrintPage(pdf.NewPage({2100, 2970}));
  pdf.Finish();

  // Seven characters fit into the width of 100, so the ten characters wrap into 7 and 3.
  EXPECT_THAT(test::PdfPageTexts(file), ElementsAre("耐高温硅胶密封\n圈三型\n12.50\n"));
  const Rect ink = test::RenderPdfPage(file).InkBounds();
  EXPECT_NEAR(ink.left, 76, 1);
  // The wrapped line is 28 high and the next one 16. The last 1 is for the border at the bottom.
  EXPECT_NEAR(ink.bottom, 76 + 28 + 16 + 1, 1);
}

// Cells of many kinds: every alignment, wrapped and cut off texts, line breaks, faces of the grid
// and outline faces, styles of type, spacing, merged cells, borders of every style and colours.
std::unique_ptr<TpqTemplate> CellsOfManyKinds() {
  auto style = MakeStyle(
      {{"左上", "居中12.50", "右下"},
       {"一段很长的文字会在格子里折成好几行", "Words of a serif face wrap", "第一行\r\n第二行\n"},
       {"合并的格子", "宽于格子而不折行的一段文字 and more", "Sans ￥8"},
       {"", "粗斜下划删除", "间 距"},
       {"", "紧凑的间距", "-1234.5"}});
  const VertAlign vertical[] = {VertAlign::kTop, VertAlign::kCenter, VertAlign::kBottom};
  const HorzAlign horizontal[] = {HorzAlign::kLeft, HorzAlign::kCenter, HorzAlign::kRight};
  const PenStyle pens[] = {PenStyle::kSolid, PenStyle::kDash, PenStyle::kDot, PenStyle::kDashDot,
                           PenStyle::kDashDotDot};
  int kind = 0;
  // The running number spreads the kinds evenly. Nine cells in a row get the nine pairs of
  // alignments: number 4 gives vertical[1] and horizontal[1], both centred. Borders go by number
  // plus side: a turn of 5 is visible, solid, 3 wide and black, and a turn of 3 is hidden.
  for (int line = 0; line < style->LineCount(); ++line) {
    style->GetLine(line).SetHeight(40);
    for (const auto& cell : style->GetLine(line).Cells()) {
      cell->SetVertAlign(vertical[kind % 3]);
      cell->SetHorzAlign(horizontal[kind / 3 % 3]);
      for (const Side side : kSides) {
        const int turn = kind + static_cast<int>(side);
        cell->SetBorder(side, {.visible = turn % 4 != 3,
                               .style = pens[turn % 5],
                               .width = 1 + turn % 3,
                               .color = turn % 6 == 0 ? Color::Rgb(200, 0, 0) : kBlack});
      }
      ++kind;
    }
  }
  style->GetCellAt(0, 1).SetCellColor(Color::Rgb(255, 255, 204));
  style->GetCellAt(0, 2).SetTextColor(Color::Rgb(0, 0, 255));
  style->GetCellAt(1, 1).SetFont("Liberation Serif"_t, 11);
  style->GetCellAt(2, 1).SetWordWrap(false);
  style->GetCellAt(2, 2).SetFont("Liberation Sans"_t, 9, kBold);
  style->GetCellAt(3, 1).SetFontStyled("黑体"_t, 12, true, true, true, true);
  style->GetCellAt(3, 2).SetCharacterExtra(4);
  style->GetCellAt(4, 1).SetCharacterExtra(-2);
  style->GetCellAt(4, 2).SetDiagonals(kLeftDiagonal1);
  style->MergeCellRange(2, 0, 4, 0);
  return style;
}

// The bytes of a PDF without those that tell when it was made.
std::string WithoutDate(const Bytes& pdf) {
  static const std::regex date(R"(/CreationDate \([^)]*\)|/ID \[[^\]]*\])");
  return std::regex_replace(std::string(pdf.begin(), pdf.end()), date, "");
}

TEST(Painting, CellsOfEveryKindDrawTheSameWithAndWithoutTheShortcuts) {
  const auto ways = test::RunBothWays([] {
    // The body runs once for each way, so each run needs a file name of its own.
    const Path file = test::Sandbox() / (files::UniqueName() + ".pdf");
    canvas::PdfDocument pdf(file, {});
    CellsOfManyKinds()->PrintPage(pdf.NewPage({2100, 2970}));
    pdf.Finish();
    return std::pair(WithoutDate(files::Read(file)), test::PdfPageTexts(file));
  });
  // Without this check, two pages that both lost their text would pass as equal.
  EXPECT_THAT(ways.quick.second.front(), testing::HasSubstr("第二行"));
  EXPECT_EQ(ways.quick.second, ways.general.second);
  // Compared inside EXPECT_TRUE, so that a failure does not print the bytes of both files.
  EXPECT_TRUE(ways.quick.first == ways.general.first) << "the pages are drawn differently";
}

TEST(Pictures, ComeFromTheLibrarysFolderOnly) {
  // One red pixel.
  const Bytes bitmap(
      "BM\x1E\0\0\0\0\0\0\0\x1A\0\0\0"
      "\x0C\0\0\0\x01\0\x01\0\x01\0\x18\0"
      "\0\0\xFF\0",
      30);
  files::ReplaceAtomically(test::Installation() / "logo.bmp", bitmap);
  // This file really exists one folder above the installation, so an empty result below means that
  // the path was refused, not that nothing was there.
  files::ReplaceAtomically(test::Installation() / "../secret.bmp", bitmap);
  const auto style = MakeStyle({{""}});
  TpqCell& cell = style->GetCellAt(0, 0);

  cell.SetBmpPath("LOGO.BMP"_t);
  // The name is found although its case differs, and the picture fills the cell inside its
  // borders.
  EXPECT_THAT(Printed(*style).pictures, ElementsAre(Rect{77, 77, 175, 91}));
  for (const Text& name : {"../secret.bmp"_t, "..\\secret.bmp"_t, "missing.bmp"_t}) {
    cell.SetBmpPath(name);
    EXPECT_THAT(Printed(*style).pictures, IsEmpty()) << name;
  }
}

TEST(Pictures, ThatCannotBeShownAreReportedOnlyWhenPrinting) {
  test::ScriptedDesktop desktop;
  const auto style = MakeStyle({{"", ""}});
  int column = 0;
  for (const Text& name : {"logo.tif"_t, "logo.png"_t}) {
    files::ReplaceAtomically(test::Installation() / ToPath(name), "no picture");
    TpqCell& cell = style->GetCellAt(0, column++);
    cell.SetBmpPath(name);
    EXPECT_THAT(Painted(cell, PaintMode::kPreview).pictures, IsEmpty());
  }
  // The .tif stands in the first cell, so its message is out before the damaged .png throws. The
  // single message also shows that the previews above reported nothing.
  EXPECT_THROW(Printed(*style), canvas::EPictureError);
  EXPECT_THAT(desktop.Messages(), ElementsAre("不支持的文件格式：.tif"));
}

TEST(Watermark, StandsInACornerAndBreaksAtItsMarkOnlyWhenTooWide) {
  TpqContent page;
  EXPECT_THAT(Printed(page).texts, IsEmpty());
  pqUtils::SetWatermarkText("试用版本$$请勿外传"_t);
  const ListingCanvas wide = Printed(page);
  // On a wide page the mark "$$" turns into two spaces. On the page 100 wide it becomes a line
  // break, which gives two lines of 12 and the height of 24 checked below.
  EXPECT_THAT(wide.texts, ElementsAre("试用版本  请勿外传"));
  EXPECT_NEAR(wide.lastTextRect.right, 794, 30);
  EXPECT_NEAR(wide.lastTextRect.bottom, 1123, 30);

  page.Page.PageWidth = 100;
  pqUtils::SetTopLeftWatermark(true);
  const ListingCanvas narrow = Printed(page);
  EXPECT_THAT(narrow.texts, ElementsAre("试用版本\r\n请勿外传"));
  EXPECT_EQ(narrow.lastTextRect.Height(), 24);
  EXPECT_LT(narrow.lastTextRect.top, 30);
}

TEST(Watermark, IsALineOfItsOwnOnContinuousPaper) {
  pqUtils::SetWatermarkText("试用版本"_t);
  TpqContent page;
  page.AddSignatureLine(SignaturePlace::kBottom);
  page.Print.OnePage = true;
  page.AddSignatureLine(SignaturePlace::kTop);
  // Neither call added a line: the first came before OnePage was set, and the second asks for the
  // top. With OnePage set, the bottom place does add one.
  EXPECT_EQ(page.LineCount(), 0);

  page.AddSignatureLine(SignaturePlace::kBottom);
  page.StorePage(1);
  page.RestorePage(1);
  EXPECT_EQ(page.LastLine().GetHeight(), 17);
  const ListingCanvas canvas = Printed(page);
  // The text appears once, so the line replaces the watermark in the corner and does not come on
  // top of it.
  EXPECT_THAT(canvas.texts, ElementsAre("试用版本"));
  EXPECT_THAT(canvas.strokes, IsEmpty());
}

}  // namespace
}  // namespace pq::pqModel
