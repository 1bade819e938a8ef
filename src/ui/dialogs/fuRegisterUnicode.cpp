/*
 * Lets the user register the special character through pqUtils, which both supplies the present
 * one and stores the new one. Execute first asks whether the user may set it and returns without a
 * form if not; a cancel stores nothing.
 */
#include "ui/dialogs/fuRegisterUnicode.h"

#include <QGridLayout>
#include <QLineEdit>

#include "base/pqUtils.h"
#include "platform/canvas/font.h"
#include "ui/widgets/form.h"

namespace pq::fuRegisterUnicode {
namespace {

class TfmRegisterUnicode : public ui::Form {
 public:
  explicit TfmRegisterUnicode(const Text& symbol) : Form("TfmRegisterUnicode", "注册特殊打印字符") {
    edtCode_->setText(ToQt(symbol));
    // Qt counts UTF-16 units here, so this admits one character beyond the basic plane or two
    // ordinary ones. A longer registered text is cut, since it is set before.
    edtCode_->setMaxLength(2);
    edtCode_->setAlignment(Qt::AlignCenter);
    edtCode_->setFont(canvas::ToQt({.height = -48}));
    edtCode_->setFixedWidth(112);

    auto* memo = ui::New<QLabel>("Memo1",
                                 "功能说明:\n"
                                 "    在单据套打中,对于金额的大写, 在该值为空的情况下,\n"
                                 "软件内部显示为※,如果你需要其它字符,请用Windows的造\n"
                                 "字功能,造好字符后在这里注册。");
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    grid->addWidget(memo, 0, 0, 1, 2);
    grid->addWidget(ui::LabelFor(edtCode_, "请输入特殊字符:"), 1, 0, Qt::AlignRight);
    grid->addWidget(edtCode_, 1, 1, Qt::AlignLeft);
    SetContent(grid, {.okName = "BitBtn1", .cancelName = "BitBtn2"});
  }

  Text Symbol() const { return FromQt(edtCode_->text()); }

 private:
  QLineEdit* edtCode_ = ui::New<QLineEdit>("edt_Code");
};

}  // namespace

void Execute() {
  if (!pqUtils::CanSetSpecialSymbol()) return;
  const Text registered = pqUtils::SpecialSymbol();
  // With nothing registered yet the form proposes a default, which is stored if the user just
  // presses OK.
  TfmRegisterUnicode form(registered.IsEmpty() ? "⊕"_t : registered);
  if (form.ShowModal()) pqUtils::SetSpecialSymbol(form.Symbol());
}

}  // namespace pq::fuRegisterUnicode
