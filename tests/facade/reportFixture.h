#pragma once

#include <gmock/gmock.h>

#include "base/pqUtils.h"
#include "facade/pqFacade.h"
#include "support/reportHost.h"
#include "support/scriptedDesktop.h"

namespace pq::pqFacade {

// A report with a bill of two pages, which it prints without the dialog.
class Report : public testing::Test {
 protected:
  Report() {
    test::StoreBillStyle(*report_);
    test::LoadBill(*report_, "A1", 3);
    report_->SetShowPrintDialog(false);
  }

  pqEngine::TpqEngine& Engine() { return report_->Engine(); }

  void SaveStyle(int index, const std::function<void(pqModel::TpqTemplate&)>& change) {
    Engine().EnsureTemplate();
    change(Engine().Template());
    Engine().SaveStyle(index, "改过的"_t);
  }

  test::ScriptedDesktop desktop_;
  Ref<TpqFacade> report_ = MakeRef<TpqFacade>();
};

}  // namespace pq::pqFacade
