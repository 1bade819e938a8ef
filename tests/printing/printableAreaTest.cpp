/*
 * Checks from which margins on a page counts as having no room left to print on.
 */
#include "printing/printableArea.h"

#include <gtest/gtest.h>

namespace pq::pqPrinters {
namespace {

// The paper is in tenths of a millimetre and the margins are in millimetres, so 2970 stands
// against 200 plus 96.4.
TpqPageSetting A4With(double left, double top, double right, double bottom) {
  TpqPageSetting setting;
  setting.Width = 2100;
  setting.Height = 2970;
  setting.SetMargin(kLeftMargin, left);
  setting.SetMargin(kTopMargin, top);
  setting.SetMargin(kRightMargin, right);
  setting.SetMargin(kBottomMargin, bottom);
  return setting;
}

TEST(RoomInsideMargins, IsRefusedWhereTheMarginsMeetOrCross) {
  // Of the height of 297 mm, margins of 200 and 96.4 leave 0.6 mm, which is accepted; 200 and 96.6
  // leave 0.4 mm, which is refused. Across, 105 and 104.4 leave 0.6 mm of 210.
  const struct {
    TpqPageSetting setting;
    bool leavesRoom;
  } cases[] = {
      {A4With(20, 20, 20, 20), true},   {A4With(0, 200, 0, 96.4), true},
      {A4With(0, 200, 0, 96.6), false}, {A4With(0, 200, 0, 150), false},
      {A4With(105, 0, 104.4, 0), true}, {A4With(105, 0, 105, 0), false},
  };
  for (const auto& each : cases) {
    const double top = each.setting.Margin(kTopMargin);
    const double left = each.setting.Margin(kLeftMargin);
    if (each.leavesRoom) {
      EXPECT_NO_THROW(RequireRoomInsideMargins(each.setting)) << top << " " << left;
    } else {
      EXPECT_THROW(RequireRoomInsideMargins(each.setting), Exception) << top << " " << left;
    }
  }
}

}  // namespace
}  // namespace pq::pqPrinters
