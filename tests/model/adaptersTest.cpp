/*
 * Drives styles and contents through the interfaces a host gets from Intf(), then checks the
 * result mostly on the model objects behind them. A change made through a view must therefore show
 * in the model's own cells, margins and borders. New lines and cells start out detached and join
 * their parent only when added, which the tests use to try repeated, null and foreign additions.
 */
#include <gtest/gtest.h>

#include "platform/variant/interfaces.h"
#include "pq/pqModelIntf.h"
#include "support/styles.h"

namespace pq::pqModel {
namespace {

using test::CellTexts;
using test::TextsOf;

// The cells are added to the line, but the line is not added to the model: that is left to the
// caller.
IpqLineIntf* NewLineOf(IpqModelIntf& model, const std::vector<std::pair<Text, int>>& cells) {
  IpqLineIntf* const line = model.NewLine();
  for (const auto& [text, width] : cells) {
    IpqCellIntf* const cell = line->NewCell();
    cell->SetText(ToShortString(text));
    cell->SetWidth(width);
    line->AddCell(cell);
  }
  return line;
}

TEST(HostView, BuildsMergesAndExpandsAStyle) {
  TpqTemplate style;
  IpqTemplateIntf& view = *style.Intf();
  view.AddLine(NewLineOf(view, {{"销"_t, 100}, {"售"_t, 50}, {"码"_t, 60}}));
  view.AddLine(NewLineOf(view, {{"单"_t, 75}, {{}, 75}, {{}, 60}}));
  view.AddLine(NewLineOf(view, {{"#品名"_t, kFullWidth}}));
  // The merged cells cover the same 150 pixels in both lines, 100 + 50 above and 75 + 75 below.
  // Their texts join line by line into 销售单.
  EXPECT_TRUE(view.MergeCells(0, 0, 1, 1));
  // The band getters below rest on this split: two header lines, then the # line as detail, and no
  // footer, so asking for one throws.
  style.SplitBands();
  const LentVariant sizes(Variant::Array{{"S"_t, 42}, 1});
  view.ExpandHeaderCell(ToShortString("码"_t), sizes.View());

  EXPECT_EQ(TextsOf(style), (CellTexts{{"销售单", "S", "42"}, {"", ""}, {"#品名"}}));
  EXPECT_EQ(view.GetFirstDetailLine()->GetWidth(), 614);
  EXPECT_EQ(view.GetLastHeaderLine(), view.GetLine(1));
  EXPECT_EQ(view.GetHeaderLine(0)->GetCell(1)->GetObject(), &style.GetCellAt(0, 1));
  EXPECT_THROW(view.GetFooterLine(0), EListError);
}

TEST(HostView, ALinesHeightReachesTheCellsThatAreAddedAfterIt) {
  TpqTemplate style;
  IpqLineIntf* line = style.Intf()->AppendLine();
  line->SetHeight(40);
  line->AppendCell();
  EXPECT_EQ(style.GetCellAt(0, 0).GetContentHeight(), 40);
}

// Each slot gets a different value, so that two swapped ones would show. At 96 dots an inch, 25 mm
// are 94.49 pixels, expected as 94.
TEST(HostView, EachBorderAndMarginHasItsOwnSlots) {
  TpqContent content;
  IpqContentIntf& view = *content.Intf();
  view.SetLeftMargin(1);
  view.SetTopMargin(2);
  view.SetRightMargin(3);
  view.SetBottomMargin(25);
  EXPECT_EQ(content.GetMarginsMM(), (Rect{1, 2, 3, 25}));
  EXPECT_EQ(content.Page.BottomMarginPx, 94);

  IpqCellIntf& cell = *view.AppendLine()->AppendCell();
  cell.SetLeftLineWidth(2);
  cell.SetTopLineWidth(3);
  cell.SetRightLineWidth(4);
  cell.SetBottomLineWidth(5);
  // Counts on kSides running left, top, right, bottom, the order in which the widths 2 to 5 were
  // set.
  int width = 2;
  for (const Side side : kSides) EXPECT_EQ(content.GetCellAt(0, 0).Border(side).width, width++);
}

TEST(HostView, HoldsWhatIsAddedTwiceOnceAndRefusesWhatIsForeign) {
  TpqTemplate style;
  TpqContent other;
  IpqTemplateIntf& view = *style.Intf();
  IpqLineIntf* const line = NewLineOf(view, {{"a"_t, 50}});
  // The new line is still detached, so it must outlive this call and can be added afterwards.
  style.ClearLines();
  view.AddLine(line);
  view.AddLine(line);
  line->AddCell(line->GetCell(0));

  EXPECT_THROW(view.AddLine(nullptr), Exception);
  EXPECT_THROW(view.AddLine(other.Intf()->NewLine()), Exception);
  EXPECT_THROW(line->AddCell(nullptr), Exception);
  EXPECT_THROW(line->AddCell(view.NewLine()->NewCell()), Exception);
  EXPECT_EQ(TextsOf(style), CellTexts{{"a"}});
}

TEST(HostView, AnswersForItsOwnInterfacesOnly) {
  TpqTemplate style;
  void* found = nullptr;
  EXPECT_EQ(style.Intf()->QueryInterface(IpqContentIntf::kId, &found), kNoInterface);
  ASSERT_EQ(style.Intf()->QueryInterface(IpqModelIntf::kId, &found), kOk);
  // The style is a local of the test, so giving the reference back does not end its life, and the
  // pointer still answers below.
  static_cast<IpqModelIntf*>(found)->Release();
  EXPECT_EQ(static_cast<IpqModelIntf*>(found)->GetObject(), &style);
}

}  // namespace
}  // namespace pq::pqModel
