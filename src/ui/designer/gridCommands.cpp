/*
 * Connects the line and cell actions to the grid, and holds the short commands that put a dialog
 * or a check before a grid operation. Some commands run at once, some only with a cell selected,
 * and the cell dialogs are also handed the last selected cell. A failed check throws, which ends
 * the handler before its command runs. The connections keep references to the grid and the engine,
 * so the engine must live as long as they do.
 */
#include "ui/designer/gridCommands.h"

#include "foundation/vlUtils.h"
#include "ui/dialogs/cellControls.h"
#include "ui/dialogs/cellDialogs.h"
#include "ui/dialogs/fuLineProp.h"
#include "ui/dialogs/fuSelectField.h"
#include "ui/widgets/form.h"

namespace pq::fuDesign {
namespace {

using pqEditor::TpqEditor;

// The template is checked before the selection, so a user with neither is told about the template
// first. Callers need no result to test, since both failures throw.
void CheckCellSelected(const TpqEditor& grid) {
  CheckTemplate(grid);
  if (!grid.HasSelection()) vlUtils::ShowInfoAndAbort("请先选择单元格！"_t);
}

void SplitIntoRows(TpqEditor& grid) {
  const int covered = grid.SelectedMergeCount();
  if (covered < 0) return vlUtils::ShowInfo("你所选择的单元格不能进行横向拆分！"_t);
  // A merged cell is split back into its parts without asking: with 2 cells covered it becomes 3
  // rows. The dialog asks for the number only when nothing is covered.
  grid.HSplitCell(covered > 0 ? covered + 1 : fuSplitCell::Execute(Qt::Horizontal));
}

void SplitIntoColumns(TpqEditor& grid) {
  const int count = fuSplitCell::Execute(Qt::Vertical);
  // A count below two would split nothing, so the grid is left untouched.
  if (count > 1) grid.VSplitCell(count);
}

void EditLineProperties(TpqEditor& grid) {
  // A file may hold any kind; all but one of them mean an ordinary line.
  const bool isCover = grid.GetLineKind() == pqModel::TpqLineKind::kBackCover;
  const auto chosen = fuLineProp::Execute(
      {grid.GetLineHeight(), isCover ? grid.GetLineKind() : pqModel::TpqLineKind::kOrdinary});
  // Without a confirmed choice neither height nor kind is written, and a line of some other kind
  // keeps it.
  if (!chosen) return;
  grid.SetLineHeight(chosen->height);
  grid.SetLineKind(chosen->kind);
}

void SelectField(TpqEditor& grid, pqEngine::TpqEngine& engine) {
  const Text text = fuSelectField::SelectCellText(engine, grid.GetSelectedText());
  // An empty result changes nothing, so text cannot be cleared this way.
  if (!text.IsEmpty()) grid.SetSelectedText(text);
}

void AddPicture(TpqEditor& grid) {
  const std::optional<Text> name = ui::ChooseCellPicture();
  // The cell is written to directly and not through a method of the grid, hence the wrapper that
  // makes the grid treat it as a change.
  if (name) grid.AsOneChange([&] { grid.LastSelected()->SetBmpPath(*name); });
}

void FitToPaper(TpqEditor& grid) {
  // The scale is reset before the fitting, as the cells are to be measured against the paper and
  // not the user's zoom.
  grid.ResetScale();
  grid.FitToPaper(pqEditor::Ask::kYes);
}

}  // namespace

void CheckTemplate(const TpqEditor& grid) {
  if (!grid.GetTemplateName().IsEmpty()) return;
  vlUtils::ShowInfoAndAbort("请新建一个表格，请将其保存，然后再执行这个操作！"_t);
}

void ConnectGridCommands(const Actions& actions, TpqEditor& grid, pqEngine::TpqEngine& engine) {
  using Command = std::function<void(TpqEditor&)>;
  // The command is copied into the slot, because it must outlive this function. The grid is also
  // the context of the connection, which ends when the grid is destroyed.
  const auto always = [&grid](QAction* action, Command command) {
    ui::Connect(action, &QAction::triggered, &grid, [&grid, command] { command(grid); });
  };
  // The check runs at each click, not when connecting, as the selection changes in between.
  const auto onCells = [&](QAction* action, Command command) {
    always(action, [command](TpqEditor& editor) {
      CheckCellSelected(editor);
      command(editor);
    });
  };
  // Dereferencing the last selected cell relies on the check in onCells, which throws when nothing
  // is selected.
  const auto cellDialog = [&](QAction* action, auto* execute) {
    onCells(action, [execute](TpqEditor& editor) { execute(editor, *editor.LastSelected()); });
  };

  always(actions.cut, &TpqEditor::CutCells);
  always(actions.copy, &TpqEditor::CopyCells);
  always(actions.paste, &TpqEditor::PasteCells);
  always(actions.avgWidth, &TpqEditor::AverageWidth);
  always(actions.avgHeight, &TpqEditor::AverageHeight);
  always(actions.fitToPaper, FitToPaper);
  // Needs a named template but no selected cell, so it has only the first of the two checks.
  always(actions.addLine, [](TpqEditor& editor) {
    CheckTemplate(editor);
    editor.AddLine();
  });

  onCells(actions.insertLine, &TpqEditor::InsertLine);
  onCells(actions.deleteLine, &TpqEditor::DeleteLine);
  onCells(actions.addCell, &TpqEditor::AddCell);
  onCells(actions.insertCell, &TpqEditor::InsertCell);
  onCells(actions.deleteCell, &TpqEditor::DeleteCell);
  onCells(actions.mergeCell, &TpqEditor::MergeCells);
  onCells(actions.hSplitCell, SplitIntoRows);
  onCells(actions.vSplitCell, SplitIntoColumns);
  onCells(actions.incLineHeight, [](TpqEditor& editor) { editor.ChangeLineHeight(+1); });
  onCells(actions.decLineHeight, [](TpqEditor& editor) { editor.ChangeLineHeight(-1); });
  onCells(actions.lineProperties, EditLineProperties);
  onCells(actions.addCellImage, AddPicture);
  onCells(actions.selectField, [&engine](TpqEditor& editor) { SelectField(editor, engine); });

  cellDialog(actions.cellProperties, fuCellProp::Execute);
  cellDialog(actions.cellBorder, fuSetBorder::Execute);
  cellDialog(actions.cellFont, fuSetFont::Execute);
  cellDialog(actions.cellColor, fuSetColor::Execute);
  cellDialog(actions.cellAlign, fuAlignText::Execute);
  cellDialog(actions.cellPadding, fuSetPadding::Execute);
}

}  // namespace pq::fuDesign
