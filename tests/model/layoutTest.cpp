/*
 * Checks the sizes and positions that Layout() works out, the rules of the cell setters, and the
 * way a paper reaches the printer. Most tests build a table with MakeStyle, change it and compare
 * pixels after Layout(). The numbers share one basis: the margins are 76 pixels, a page is 794
 * wide, a new cell 100 wide, and a line with one row of text 16 high. Paper sizes are in tenths of
 * a millimetre and become pixels at 96 to the inch.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "printing/pqPrinters.h"
#include "support/failure.h"
#include "support/styles.h"

namespace pq::pqModel {
namespace {

using test::FailureOf;
using test::MakeStyle;

// A default cell of 100 pixels has room for seven Chinese characters a line.
TEST(Layout, ACellIsAsHighAsItsTextAndFrame) {
  // A row of default text takes 12 pixels, and frame and padding another 4: 16 for one row, 28 for
  // two. A closing line break adds an empty row. An empty cell counts as one row of its font, so
  // 18 points give 24 + 4 = 28. Padding and border are 1 by default, hence 19 for a padding of 4
  // and 18 for a border of 3.
  const struct {
    const char* text;
    std::function<void(TpqCell&)> format;
    int height;
  } cases[] = {
      {"", {}, 16},
      {"一二三四五六七", {}, 16},
      {"一二三四五六七八", {}, 28},
      {"一\r\n", {}, 28},
      {"一二三四五六七八", [](TpqCell& cell) { cell.SetWordWrap(false); }, 16},
      {"一二三四五六七八", [](TpqCell& cell) { cell.GetModel()->Print.WordWrap = false; }, 16},
      {"一二三四五六七", [](TpqCell& cell) { cell.SetCharacterExtra(2); }, 28},
      {"一二三", [](TpqCell& cell) { cell.SetWidth(11); }, 16},
      {"", [](TpqCell& cell) { cell.SetFontSize(18); }, 28},
      {"一", [](TpqCell& cell) { cell.SetFont("隶书"_t, 18, kUnderline); }, 35},
      {"一", [](TpqCell& cell) { cell.SetTopPadding(4); }, 19},
      {"一", [](TpqCell& cell) { cell.SetBorderWidth(Side::kBottom, 3); }, 18},
  };
  for (const auto& c : cases) {
    const auto style = MakeStyle({{c.text}});
    if (c.format) c.format(style->GetCellAt(0, 0));
    // Print.WordWrap is set directly in the model, past the setters of the cell, so all cells are
    // measured afresh.
    style->Layout(Measure::kAllCells);
    EXPECT_EQ(style->GetLine(0).GetHeight(), c.height) << "case " << &c - cases;
  }
}

TEST(Layout, ACellIsMeasuredAgainWhenTheWayItsTextRunsChanges) {
  const auto style = MakeStyle({{"一二三四五六七"}});
  TpqCell& cell = style->GetCellAt(0, 0);
  cell.SetCharacterExtra(2);
  // Read without a Layout() in between: a measured height must not outlive a change of spacing or
  // wrapping.
  EXPECT_EQ(cell.TextHeight(), 28);
  cell.SetWordWrap(false);
  EXPECT_EQ(cell.TextHeight(), 16);
  cell.SetWordWrap(true);
  EXPECT_EQ(cell.TextHeight(), 28);
}

// What a page copies from its style without the setters is what they make, measured alike.
TEST(Layout, ACellAddedLikeAPatternIsTheOneThatTheSettersMake) {
  // Each case is built twice, once through the setters and once through AddCellLike, and the two
  // pages must match in saved bytes as well as in measured sizes.
  const struct {
    const char* text;
    std::function<void(TpqCell&)> format;
  } cases[] = {
      {"", {}},
      {"一二三四五六七八", {}},
      {"一\r\n", {}},
      {"一二三", [](TpqCell& cell) { cell.SetWidth(11); }},
      {"一二三四五六七八", [](TpqCell& cell) { cell.GetModel()->Print.WordWrap = false; }},
      {"一",
       [](TpqCell& cell) {
         cell.SetFont("隶书"_t, 18, kUnderline);
         cell.SetMoneyFlag("￥"_t);
         cell.SetExpression("1+1"_t);
         cell.SetBorderWidth(Side::kBottom, 3);
         cell.SetVertAlign(VertAlign::kBottom);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto style = MakeStyle({{"模板", "二"}});
    style->GetLine(0).SetHeight(40);
    const TpqCell& pattern = style->GetCellAt(0, 1);
    if (c.format) c.format(style->GetCellAt(0, 1));
    const Text text = Text::FromUtf8(c.text);
    const auto bySetters = MakeStyle({});
    const auto copied = MakeStyle({});
    // Wrapping can also be switched off for the whole model, so both pages need the options of the
    // style to measure as it does.
    for (TpqModel* page : {bySetters.get(), copied.get()}) page->Print = style->Print;

    TpqLine& settersLine = bySetters->AddLine();
    // A cell in front puts the one under test in column 1, so a wrong column or left edge would
    // show.
    settersLine.AddCell().SetText("前"_t);
    TpqCell& viaSetters = settersLine.AddCell();
    viaSetters.BeginUpdate();
    // Assign does not take the text over, so it is set separately.
    viaSetters.Assign(pattern);
    viaSetters.SetText(text);
    viaSetters.EndUpdate();
    TpqLine& copiedLine = copied->AddLine();
    copiedLine.AddCell().SetText("前"_t);
    const TpqCell& copy = copiedLine.AddCellLike(pattern, Text(text));
    for (TpqModel* page : {bySetters.get(), copied.get()}) page->Layout();

    EXPECT_EQ(copied->SaveToStream(), bySetters->SaveToStream());
    EXPECT_EQ(copy.Column(), 1);
    EXPECT_EQ(copy.TextHeight(), viaSetters.TextHeight());
    EXPECT_EQ(copy.CellRect(), viaSetters.CellRect());
    EXPECT_EQ(copy.TextRect(), viaSetters.TextRect());
    EXPECT_EQ(copiedLine.GetHeight(), settersLine.GetHeight());
  }
}

TEST(Layout, PlacesCellsAndAlignsTheirTexts) {
  const auto style = MakeStyle({{"题"}, {"上", "中", "下", "?"}});
  // The title line ends at 76 + 16 = 92, so this one reaches from 92 to 133. The text is 12 high:
  // it starts at 94 at the top, at 107 in the middle and at 119 at the bottom, two pixels clear of
  // the edge.
  style->GetLine(1).SetHeight(41);
  const int aligns[] = {0, 1, 2, 3};
  for (const int align : aligns) style->GetCellAt(1, align).SetVertAlign(VertAlign{align});
  style->Layout();

  EXPECT_EQ(style->GetLine(1).LineRect(), (Rect{76, 92, 476, 133}));
  EXPECT_EQ(style->GetCellAt(1, 1).CellRect(), (Rect{176, 92, 276, 133}));
  EXPECT_EQ(style->GetCellAt(1, 0).TextRect(), (Rect{82, 94, 171, 106}));
  EXPECT_EQ(style->GetCellAt(1, 1).TextRect().top, 107);
  EXPECT_EQ(style->GetCellAt(1, 2).TextRect().top, 119);
  // The fourth alignment value is treated like top.
  EXPECT_EQ(style->GetCellAt(1, 3).TextRect().top, 94);
  // The edge shared by two cells belongs to the right one. One pixel higher lies the title line,
  // whose only cell ends at 176.
  EXPECT_EQ(style->CellAtPoint({176, 92}), &style->GetCellAt(1, 1));
  EXPECT_EQ(style->CellAtPoint({176, 91}), nullptr);
}

TEST(Layout, AnInsertedLineMovesTheLaterOnesAndTellsWhatToRepaint) {
  const auto style = MakeStyle({{"a"}, {"b", "c"}, {"d"}});
  // MakeStyle returns a table already laid out, so there is nothing to repaint yet.
  EXPECT_TRUE(style->Layout().IsEmpty());
  style->InsertLineCopy(style->GetLine(1));

  // From the new line at 92 to the end of the last one, 124 + 16 = 140, and as wide as two cells,
  // 76 + 200 = 276, with one more pixel on both sides for the closing border.
  EXPECT_EQ(style->Layout(), (Rect{76, 92, 277, 141}));
  EXPECT_EQ(test::TextsOf(*style), (test::CellTexts{{"a"}, {"", ""}, {"b", "c"}, {"d"}}));
  EXPECT_EQ(style->LastLine().RowIndex(), 3);
  EXPECT_EQ(style->LastLine().Top(), 124);
}

// As high as it is when the style is loaded again, and so on paper.
TEST(Layout, ALineAddedBesideAWrappedOneIsMeasuredForItsOwnCells) {
  const std::function<TpqLine&(TpqTemplate&)> adds[] = {
      [](TpqTemplate& style) -> TpqLine& { return style.AppendLine(); },
      [](TpqTemplate& style) -> TpqLine& { return style.InsertLineCopy(style.GetLine(1)); },
  };
  for (const auto& add : adds) {
    const auto style = MakeStyle({{"a"}, {"六角螺栓不锈钢垫片深沟球轴承镀锌无缝钢管"}});
    style->GetCellAt(1, 0).SetWordWrap(true);
    style->Layout();
    // Makes sure that the text really wraps; otherwise a height wrongly taken over from this line
    // would go unnoticed.
    ASSERT_GT(style->GetLine(1).GetHeight(), 2 * style->GetLine(0).GetHeight());
    const int row = add(*style).RowIndex();
    style->Layout();

    TpqTemplate loaded;
    loaded.LoadFromStream(style->SaveToStream());
    loaded.Layout();
    EXPECT_EQ(style->GetLine(row).GetHeight(), loaded.GetLine(row).GetHeight());
    // The new line has no text, so it must be as high as a line with one row.
    EXPECT_EQ(style->GetLine(row).GetHeight(), style->GetLine(0).GetHeight());
  }
}

TEST(Layout, NewLinesShareTheirWidth) {
  TpqTemplate style;
  // The page less both margins: 794 - 76 - 76.
  EXPECT_EQ(style.AppendLine().GetWidth(), 642);
  style.InitTable(10, 794);
  EXPECT_EQ(style.LastLine().LastCell().Left(), 76 + 9 * 67);
  TpqLine& line = style.AddLine();
  // 100 / 3 gives 33 for each cell and the odd pixel is dropped. The cells start at 0, so the
  // third begins at 66.
  line.CreateCells(0, 3, 100);
  EXPECT_EQ(line.LastCell().Left(), 66);
  EXPECT_EQ(line.LastCell().Width(), 33);
}

TEST(Layout, SurvivesTheLargestLengths) {
  // Sums of such lengths would overflow an int. The test asks only that Layout() ends and that no
  // line gets a negative size. The merged cells bring the height of an area into play as well.
  for (const int extreme : {INT_MAX, INT_MIN}) {
    const auto style = MakeStyle({{"一", "二"}, {"三", "四"}});
    style->MergeCellRange(0, 0, 1, 0);
    style->SetMarginsMM(extreme, extreme, extreme, extreme);
    for (const auto& line : style->Lines()) {
      line->SetHeight(extreme);
      for (const auto& cell : line->Cells()) {
        cell->SetWidth(extreme);
        cell->SetTopPadding(extreme);
        cell->SetBorderWidth(Side::kTop, extreme);
        cell->SetFont("隶书"_t, extreme, kUnderline);
      }
    }
    style->Layout(Measure::kAllCells);
    EXPECT_GE(style->LastLine().LineRect().Width(), 0);
    EXPECT_GE(style->LastLine().LineRect().Height(), 0);
  }
}

TEST(Cell, SettersKeepTheirRules) {
  const auto style = MakeStyle({{"abc"}});
  TpqCell& cell = style->GetCellAt(0, 0);
  // A change of case alone is still a change.
  cell.SetText("ABC"_t);
  EXPECT_EQ(cell.GetText(), "ABC"_t);
  // Too small an indent becomes 5, and too small a width becomes 10.
  cell.SetIndent(0);
  EXPECT_EQ(cell.Indent(), 5);
  cell.SetWidth(5);
  EXPECT_EQ(cell.Width(), 10);
  cell.SetWidth(kFullWidth);
  // The full width is the space between the margins less 28: 642 - 28 = 614. On landscape paper
  // the page is 1123 wide.
  EXPECT_EQ(cell.Width(), 614);
  style->SetOrientation(TpqOrientation::kLandscape);
  cell.SetWidth(kFullWidth);
  EXPECT_EQ(cell.Width(), 1123 - 76 - 76 - 28);

  cell.SetFont("黑体"_t, 14, kBold);
  // Setting the name builds a new font: the size of 14 stays, but bold is lost.
  cell.SetFontName("楷体"_t);
  EXPECT_EQ(cell.GetLogFont(), canvas::MakeFont("楷体"_t, 14, canvas::kGb2312CharSet));
}

TEST(Cell, OnlyAFullCopyTakesExpressionAndSpacing) {
  TpqCell source;
  source.SetText("#金额"_t);
  source.SetExpression("*2"_t);
  source.SetCharacterExtra(3);
  source.SetNumberFormat(2);
  TpqCell copy;
  // AssignFormat takes the number format and leaves spacing, expression and text alone; Assign
  // adds the first two. Neither copies the text.
  copy.AssignFormat(source);
  EXPECT_EQ(copy.NumberFormat(), 2);
  EXPECT_EQ(copy.CharacterExtra(), 0);
  EXPECT_FALSE(copy.HasContent());
  copy.Assign(source);
  EXPECT_EQ(copy.Expression(), "*2"_t);
  EXPECT_EQ(copy.CharacterExtra(), 3);
  EXPECT_TRUE(copy.GetText().IsEmpty());
}

TEST(Model, RefusesIndexesOutOfRange) {
  const auto style = MakeStyle({{"a"}});
  style->SetExpressionCount(1);
  // A bad line or a negative column gives the model's own message, while a column past the end
  // throws EListError.
  EXPECT_EQ(FailureOf([&] { style->GetCellAt(1, 0); }), "范围错误！");
  EXPECT_EQ(FailureOf([&] { style->GetCellAt(0, -1); }), "范围错误！");
  EXPECT_THROW(style->GetCellAt(0, 1), EListError);
  EXPECT_EQ(FailureOf([&] { style->GetExpression(1); }), "GetExPressions 超出范围！");
  EXPECT_EQ(FailureOf([&] { style->SetExpression(-1, {}); }), "SetExpressions 超出范围！");
}

TEST(Paper, ReachesThePrinterByNameOrSizeOrAsTheUsersOwn) {
  const auto printer = pqPrinters::Printer();
  TpqTemplate style;
  style.SetOrientation(TpqOrientation::kLandscape);
  style.ApplyToPrinter();
  EXPECT_EQ(printer->PaperID(), pqPrinters::kA4PaperId);
  EXPECT_TRUE(printer->Landscape());

  // The name is unknown and both sides are off by 0.1 mm, yet the size is close enough to find A4.
  style.Page = {.PaperWidth = 2101, .PaperHeight = 2969, .PaperName = "没有的纸"_t};
  EXPECT_EQ(style.FindPaper(), pqPrinters::kA4PaperId);

  style.Page = {.PaperWidth = 2000, .PaperHeight = 930, .PaperName = CustomPaperName()};
  style.ApplyToPrinter();
  style.FitPageToPrinter();
  EXPECT_EQ(printer->PaperHeight(), 930);
  // 2000 / 254 * 96 is 755.9 and gives 756; 930 gives 351.5 less a trifle and so 351.
  EXPECT_EQ(style.Page.PageWidth, 756);
  EXPECT_EQ(style.Page.PageHeight, 351);
}

TEST(Paper, OfAContinuousModelIsItsOwnAndUpright) {
  TpqTemplate style;
  style.SetOrientation(TpqOrientation::kLandscape);
  // This option makes the model one continuous page. Finding its paper turns it upright in either
  // case; the name survives only with kKeepName and otherwise becomes that of a custom paper.
  style.Print.FenDanOnePage = true;
  style.FindPaper(PaperNaming::kKeepName);
  EXPECT_EQ(style.Page.PaperName, "A4"_t);
  EXPECT_FALSE(style.Page.IsLandscape());
  style.FindPaper();
  EXPECT_EQ(style.Page.PaperName, "自定义纸张"_t);

  // 25.4 mm are one inch and so 96 pixels.
  style.Page.PaperHeight = 254;
  style.FitPageToPrinter();
  EXPECT_EQ(style.Page.PageHeight, 96);
}

}  // namespace
}  // namespace pq::pqModel
