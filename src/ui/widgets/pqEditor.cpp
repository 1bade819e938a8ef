/*
 * Carries out the editor's commands on lines, cells and the page. Typically a command passes the
 * selection to a function of pqGridEdits and then calls Announce, which either reports a change or
 * lays the view out again and calls OnAdjusted. Apply does both steps for edits that merely need a
 * selection, while adding, splitting and merging cells announce only if the edit reports success.
 * AsOneChange lets several commands end in one reported change by way of isGathering_. PageSetup
 * copies the page into a setting for its dialog and writes it back only once accepted.
 */
#include "ui/widgets/pqEditor.h"

#include <cmath>

#include "foundation/vlUtils.h"
#include "model/edits/cellEdits.h"
#include "model/edits/lineEdits.h"
#include "platform/core/scope.h"
#include "printing/pqPrinters.h"
#include "ui/dialogs/fuPageSetup.h"
#include "ui/widgets/form.h"

namespace pq::pqEditor {
namespace {

namespace edits = pqGridEdits;
using namespace pqPrinters;
using pqModel::kMinCellWidth;
using pqModel::TpqOrientation;

TpqPageSetting PageSettingOf(TpqModel& model, const TpqPrinter& printer) {
  TpqPageSetting setting;
  const pqModel::PageSettings& page = model.Page;
  setting.SetOrientation(page.IsLandscape());
  setting.Width = page.PaperWidth;
  setting.Height = page.PaperHeight;
  setting.SetMargin(kLeftMargin, page.LeftMarginMM);
  setting.SetMargin(kTopMargin, page.TopMarginMM);
  setting.SetMargin(kRightMargin, page.RightMarginMM);
  setting.SetMargin(kBottomMargin, page.BottomMarginMM);
  setting.Title = model.TemplateName;
  setting.Bin = printer.Bin();
  setting.PrinterName = page.PrinterName;
  setting.SavePrinterName = page.UsePrinterName;
  setting.PrintCount = model.Print.Copies;
  // For a continuous style this renames and turns the paper, which a cancel must not keep.
  const ScopedValue asGiven(model.Page, model.Page);
  setting.PaperID = model.FindPaper();
  return setting;
}

// Leaves out the margins and the printer name: PageSetup passes the margins to SetMargins and
// decides itself whether the name is replaced.
void TakePaper(TpqModel& model, const TpqPageSetting& setting) {
  pqModel::PageSettings& page = model.Page;
  page.Orientation = setting.Landscape() ? TpqOrientation::kLandscape : TpqOrientation::kPortrait;
  page.PaperWidth = setting.Width;
  page.PaperHeight = setting.Height;
  page.PaperName = setting.PaperName;
  page.PaperBin = setting.Bin;
  page.UsePrinterName = setting.SavePrinterName;
  model.Print.Copies = setting.PrintCount;
}

}  // namespace

// While commands are being gathered, a kChange is treated as an adjustment: the view follows each
// step, but the report waits for AsOneChange.
void TpqEditor::Announce(Notice notice) {
  if (notice == Notice::kChange && !isGathering_) return ReportChange();
  Relayout();
  ui::Notify(OnAdjusted);
}

// With nothing selected, neither the edit nor the notice happens, so callers need no test of their
// own.
void TpqEditor::Apply(Notice notice, const std::function<void(Selection&)>& edit) {
  if (!HasSelection()) return;
  edit(SelectionForEdit());
  Announce(notice);
}

void TpqEditor::AsOneChange(const std::function<void()>& commands) {
  {
    // The inner block ends the gathering before Announce is called, which would otherwise see the
    // flag still set and report nothing. If `commands` throws, the flag is restored and no change
    // is reported.
    const ScopedValue gathering(isGathering_, true);
    commands();
  }
  Announce(Notice::kChange);
}

bool TpqEditor::RequireSeveralCells() const {
  if (SelectedCount() < 2) vlUtils::ShowInfo("请先选中两个以上单元格"_t);
  return SelectedCount() >= 2;
}

void TpqEditor::AddLine() {
  CommitEdit();
  Model().AppendLine();
  Announce(Notice::kChange);
}

// Announces an adjustment only, so a caller must report the change itself, as InsertLine does.
// False means that nothing is selected.
bool TpqEditor::InsertLineBefore() {
  Apply(Notice::kAdjustment, [&](Selection& cells) { edits::InsertLine(Model(), cells); });
  return HasSelection();
}

void TpqEditor::InsertLine() {
  if (InsertLineBefore()) Announce(Notice::kChange);
}

void TpqEditor::DeleteLine() {
  Apply(Notice::kChange, [&](Selection& cells) { edits::DeleteLines(Model(), cells); });
}

void TpqEditor::ChangeLineHeight(int delta) {
  Apply(Notice::kAdjustment, [&](Selection& cells) { edits::ChangeLineHeight(cells, delta); });
}

int TpqEditor::GetLineHeight() const {
  return HasSelection() ? FirstSelected()->GetLineHeight() : 0;
}

void TpqEditor::SetLineHeight(int height) {
  Apply(Notice::kAdjustment, [&](Selection& cells) { edits::SetLineHeight(cells, height); });
}

pqModel::TpqLineKind TpqEditor::GetLineKind() const { return GetSelected(0).Line()->Kind; }

void TpqEditor::SetLineKind(pqModel::TpqLineKind kind) {
  Apply(Notice::kChange, [&](Selection& cells) { edits::SetLineKind(cells, kind); });
}

void TpqEditor::AverageHeight() {
  if (!RequireSeveralCells()) return;
  // A notice is given only if the edit reports success, but the selection is cleared either way.
  if (edits::AverageHeight(SelectionForEdit())) Announce(Notice::kAdjustment);
  ClearSelection();
}

void TpqEditor::AddCell() {
  if (edits::AddCell(SelectionForEdit())) Announce(Notice::kChange);
}

void TpqEditor::InsertCell() {
  if (edits::InsertCell(SelectionForEdit())) Announce(Notice::kChange);
}

void TpqEditor::DeleteCell() {
  if (edits::DeleteCells(Model(), SelectionForEdit())) Announce(Notice::kChange);
}

// Like InsertLineBefore, this stops at the adjustment, and MergeCells adds the change when the
// merge succeeded.
bool TpqEditor::MergeSelection() {
  const bool merged = edits::MergeCells(Model(), SelectionForEdit());
  if (merged) Announce(Notice::kAdjustment);
  return merged;
}

void TpqEditor::MergeCells() {
  if (MergeSelection()) Announce(Notice::kChange);
}

// Gives -1 unless exactly one cell is selected, which keeps that case apart from a cell with 0
// children.
int TpqEditor::SelectedMergeCount() const {
  return SelectedCount() == 1 ? FirstSelected()->ChildCount() : -1;
}

void TpqEditor::HSplitCell(int count) {
  // A count below 2 is no split and returns before the selection is fetched for editing.
  if (count < 2 || !edits::SplitIntoRows(Model(), SelectionForEdit(), count)) return;
  ResetScale();
  Announce(Notice::kChange);
}

void TpqEditor::VSplitCell(int count) {
  // Must be read before ClearSelection below, because the choice of message depends on it. One
  // cell that could not be split gets the first text; one that was split into fewer parts than
  // asked gets the second.
  const bool single = SelectedCount() == 1;
  const edits::ColumnSplit outcome = edits::SplitIntoColumns(SelectionForEdit(), count);
  ClearSelection();
  if (outcome.anySplit) Announce(Notice::kChange);
  if (!outcome.anyTooNarrow) return;
  vlUtils::ShowInfoFmt(single && !outcome.anySplit ? "单元格最小宽度为 %d，不能再拆分"_t
                                                   : "单元格最小宽度为 %d，实际拆分数已自动调整"_t,
                       kMinCellWidth);
}

void TpqEditor::AverageWidth() {
  if (!RequireSeveralCells()) return;
  Apply(Notice::kAdjustment, edits::AverageWidth);
  ClearSelection();
}

void TpqEditor::SetSelectionFont(const canvas::LogFont& font) {
  Apply(Notice::kAdjustment, [&](Selection& cells) { edits::SetFont(cells, font); });
}

void TpqEditor::SetTextColor(Color color) {
  Apply(Notice::kChange, [&](Selection& cells) { edits::SetTextColor(cells, color); });
}

// Both colours are set within one Apply, so they make one change rather than two.
void TpqEditor::SetColors(Color text, Color back) {
  Apply(Notice::kChange, [&](Selection& cells) {
    edits::SetTextColor(cells, text);
    edits::SetCellColor(cells, back);
  });
}

void TpqEditor::SetAlignment(pqModel::HorzAlign horz, pqModel::VertAlign vert) {
  Apply(Notice::kAdjustment, [&](Selection& cells) { edits::SetAlignment(cells, horz, vert); });
}

void TpqEditor::SetWordWrap(bool on) {
  Apply(Notice::kAdjustment, [&](Selection& cells) { edits::SetWordWrap(cells, on); });
}

void TpqEditor::SetCharacterExtra(int spacing) {
  Apply(Notice::kAdjustment, [&](Selection& cells) { edits::SetCharacterExtra(cells, spacing); });
}

void TpqEditor::SetPadding(int top, int bottom) {
  Apply(Notice::kAdjustment, [&](Selection& cells) { edits::SetPadding(cells, top, bottom); });
}

void TpqEditor::SetBorderLines(edits::BorderLines lines) {
  // Comes before the edit, which applies the lines as this call leaves them. The message can
  // appear even when nothing is selected.
  if (edits::ThinBrokenLines(lines)) vlUtils::ShowInfo("边框线不是实线时宽度只能是1，已自动修正"_t);
  Apply(Notice::kAdjustment, [&](Selection& cells) { edits::SetBorderLines(cells, lines); });
}

void TpqEditor::SetLineColors(const edits::BorderColors& colors) {
  Apply(Notice::kChange, [&](Selection& cells) { edits::SetLineColors(cells, colors); });
}

void TpqEditor::SetDiagonals(int32_t bits) {
  Apply(Notice::kChange, [&](Selection& cells) { edits::SetDiagonals(cells, bits); });
}

// Changes only the first selected cell, as SetSelectedText does, however many are selected.
void TpqEditor::SetNumberFormat(int format, bool accountTotal) {
  Apply(Notice::kChange, [&](Selection& cells) {
    cells.front()->SetNumberFormat(format);
    cells.front()->SetAccountTotal(accountTotal);
  });
}

void TpqEditor::SetSelectedText(const Text& text) {
  Assert(HasSelection());
  Apply(Notice::kChange, [&](Selection& cells) { cells.front()->SetText(text); });
}

bool TpqEditor::NewTable(int columns, int rows) {
  // An empty style is replaced without a question. A refusal returns before Clear, so the present
  // table stays.
  if (Model().LineCount() > 0 &&
      !vlUtils::Confirm(
          "新建表格后保存时请用另存为样式，直接保存将覆盖当前样式。您确定继续吗？"_t)) {
    return false;
  }
  Clear();
  edits::NewTable(Model(), columns, rows);
  // The table brings A4 paper with it: turn that the style's way, and show the page as it prints.
  Model().SetOrientation(Model().Page.Orientation);
  Model().ApplyToPrinter();
  UpdateSize();
  Announce(Notice::kChange);
  return true;
}

bool TpqEditor::FitToPaper(Ask ask) {
  if (ask == Ask::kYes &&
      !vlUtils::Confirm("你是否需要根据打印纸张大小对报表单元格大小进行自动调整？"_t)) {
    return false;
  }
  // Comes after the question, so that a refusal does not end an edit in progress.
  CommitEdit();
  edits::FitToPaper(Model());
  Announce(Notice::kAdjustment);
  return true;
}

bool TpqEditor::PageSetup() {
  const PrinterScope scope;
  const auto printer = Printer();
  pqModel::PageSettings& page = Model().Page;
  if (page.UsePrinterName) printer->SetPrinterIndex(printer->List().IndexOf(page.PrinterName));
  // Read after the style's own printer has been chosen above, so that switch does not count as a
  // change made in the dialog.
  const int formerPrinter = printer->PrinterIndex();
  TpqPageSetting setting = PageSettingOf(Model(), *printer);
  if (!fuPageSetup::Execute(setting)) return false;

  TakePaper(Model(), setting);
  // The name is replaced if the user wants it saved or has picked another printer. Otherwise the
  // style keeps the name it had, even though UsePrinterName has already been updated.
  if (setting.SavePrinterName || printer->PrinterIndex() != formerPrinter) {
    page.PrinterName = setting.PrinterName;
  }
  printer->SetTitle(setting.Title);
  // Margins become whole millimetres, rounded to the nearest: 12.6 gives 13.
  const auto margin = [&](MarginIndex side) { return std::lrint(setting.Margin(side)); };
  SetMargins(margin(kLeftMargin), margin(kTopMargin), margin(kRightMargin), margin(kBottomMargin));
  Announce(Notice::kAdjustment);
  return true;
}

}  // namespace pq::pqEditor
