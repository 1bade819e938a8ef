/*
 * Asks for the rows and columns of a table in a small form; Execute reads both edits after the
 * form is accepted and gives nothing otherwise.
 */
#include "ui/dialogs/fuNewTable.h"

#include <QFormLayout>

#include "ui/widgets/form.h"
#include "ui/widgets/pqSpinEdit.h"

namespace pq::fuNewTable {
namespace {

using pqSpinEdit::TpqSpinEdit;

// Two digits are enough for the limit of 50. `count` is the number shown at first: 6 rows and 10
// columns below.
TpqSpinEdit* NewCountEdit(const char* name, double count) {
  return ui::New<TpqSpinEdit>(
      name, TpqSpinEdit::Settings{.MinValue = 1, .MaxValue = 50, .Value = count, .MaxLength = 2});
}

class TfmNewTable : public ui::Form {
 public:
  TfmNewTable() : Form("TfmNewTable", "请输入表格的行列的数目") {
    auto* rows = new QFormLayout;
    rows->addRow("行：", edRow_);
    rows->addRow("列：", edCol_);
    edRow_->setMinimumWidth(240);  // Leaves the title bar room for its caption.
    SetContent(rows);
    edRow_->selectAll();
  }

  TableSize Size() const { return {edRow_->GetAsInteger(), edCol_->GetAsInteger()}; }

 private:
  TpqSpinEdit* edRow_ = NewCountEdit("edRow", 6);
  TpqSpinEdit* edCol_ = NewCountEdit("edCol", 10);
};

}  // namespace

std::optional<TableSize> Execute() {
  TfmNewTable form;
  if (!form.ShowModal()) return std::nullopt;
  return form.Size();
}

}  // namespace pq::fuNewTable
