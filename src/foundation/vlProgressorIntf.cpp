#include "foundation/vlProgressorIntf.h"

namespace pq::vlProgressorIntf {

void TvlAbstractDualProgressor::Start(const Text& caption) {
  active_ = true;
  SetCaption(caption);
  cancelled_ = false;
}

void TvlAbstractDualProgressor::ShowText(const Text& text) {
  if (GetActive()) {
    SetCaption(text);
  } else {
    Start(text);
  }
}

void TvlAbstractDualProgressor::ResetPositions() {
  ResetMainPosition();
  ResetSubPosition();
}

void TvlAbstractDualProgressor::SetSubSteps(int total, int chunk) {
  const int steps = chunk > 0 && total >= chunk ? total / chunk + (total % chunk != 0) : 0;
  SetSubVisible(steps >= 3);
  if (GetSubVisible()) SetSubMax(steps);
}

void TvlAbstractDualProgressor::CompleteMain() {
  if (main_.position < main_.max) SetMainPosition(main_.max);
}

void TvlAbstractDualProgressor::CompleteSub() {
  if (sub_.position < sub_.max) SetSubPosition(sub_.max);
}

}  // namespace pq::vlProgressorIntf
