/*
 * Builds the designer window and joins the grid, the bars, the menu, the style document and the
 * engine. An action goes to the grid commands, to the document or to the engine, and the document
 * answers through the DocumentView methods, which bring the grid, the title and the buttons up to
 * date. The design page and the preview lie in one stack, of which one page shows at a time. All
 * wiring is done in the constructor, before LoadDesignData opens the style, since opening already
 * calls back into the window.
 */
#include "ui/designer/fuDesign.h"

#include <QBoxLayout>
#include <QMenuBar>
#include <QStackedWidget>

#include "base/pqUtils.h"
#include "foundation/vlHelpUtils.h"
#include "foundation/vlIni.h"
#include "foundation/vlUtils.h"
#include "platform/core/scope.h"
#include "ui/designer/drawingBoard.h"
#include "ui/designer/formatBar.h"
#include "ui/designer/gridCommands.h"
#include "ui/designer/pageInfoBar.h"
#include "ui/designer/styleDocument.h"
#include "ui/dialogs/fuDefineExpression.h"
#include "ui/dialogs/fuExchange.h"
#include "ui/dialogs/fuNewTable.h"
#include "ui/dialogs/fuRegisterUnicode.h"
#include "ui/dialogs/fuSetTemplate.h"
#include "ui/preview/fuPreview.h"
#include "ui/widgets/styleList.h"

namespace pq::fuDesign {
namespace {

using pqEngine::TpqEngine;
using ui::New;

const Text& StyleFileFilter() { return "*.QVK|*.QVK"_t; }

// Lays the widgets out edge to edge, without margins or gaps, in the order given.
template <class Box>
Box* NewTightBox(std::initializer_list<QWidget*> widgets) {
  auto* box = new Box;
  box->setContentsMargins({});
  box->setSpacing(0);
  for (QWidget* widget : widgets) box->addWidget(widget);
  return box;
}

class TfmDesign : public ui::Form, private DocumentView {
 public:
  explicit TfmDesign(TpqEngine& engine) : Form("TfmDesign", {}, Kind::kWindow), engine_(engine) {
    LayOut();
    ConnectGrid();
    ConnectFileActions();
    ConnectOutputActions();
    ConnectEditActions();
    ConnectViewSwitches();
    ShowName(engine_.TemplateName());
    UpdatePrintLimit();
  }

  // The list is filled last, because opening a template without styles creates the first one and
  // moves the style index to 0.
  void LoadDesignData() {
    const vlUtils::BusyCursor busy;
    document_.Open();
    ShowStyleList();
  }

 private:
  void LayOut() {
    cbStyle_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbStyle_->setMinimumContentsLength(14);
    toolBars_ =
        ui::Panel(NewTightBox<QVBoxLayout>({NewMainToolBar(actions_, cbStyle_), formatBar_->Bar()}),
                  "cbMain");
    auto* rows = NewTightBox<QVBoxLayout>({toolBars_});
    // The stretch of 1 gives the spare height to the row with the grid; the tool bars keep their
    // own.
    rows->addLayout(NewTightBox<QHBoxLayout>({NewTableToolBar(actions_), board_}), 1);
    designPage_->setLayout(rows);
    pages_->addWidget(designPage_);
    setLayout(NewTightBox<QVBoxLayout>({pages_, statusBar_}));
    // The menu belongs to the window's layout, not to the design page, so it stays visible above
    // the preview too. Preview therefore has to disable it.
    layout()->setMenuBar(mainMenu_);
    // This size counts once the user leaves the maximized state.
    resize(1180, 740);
    setWindowState(Qt::WindowMaximized);
    grid_.setFocus();
  }

  void OnAction(QAction* action, std::function<void()> handler) {
    On(action, &QAction::triggered, std::move(handler));
  }

  void ConnectGrid() {
    grid_.PopupMenu = NewPopupMenu(actions_, *this);
    // OnModified makes an undo step of its own. OnAdjusted only marks the style as changed, and
    // the change goes into the next snapshot.
    grid_.OnModified = [this] { document_.PushUndoSnapshot(); };
    grid_.OnAdjusted = [this] { document_.NoteAdjustment(); };
    grid_.OnSelectionChange = [this] { UpdateEditActions(); };
    grid_.OnScaleReset = [this] { formatBar_->ShowScale(); };
    ConnectGridCommands(actions_, grid_, engine_);
  }

  void ConnectFileActions() {
    OnAction(actions_.close, [this] { reject(); });
    OnAction(actions_.save, [this] { document_.Save(); });
    OnAction(actions_.saveAs, [this] { document_.SaveAs(); });
    OnAction(actions_.openFile, [this] { OpenFile(); });
    OnAction(actions_.exportFile, [this] { ExportFile(); });
    OnAction(actions_.exchange, [this] { Exchange(); });
    On(cbStyle_, &QComboBox::activated, [this] { SwitchStyle(); });
    // Offered only when the first setting is yes and the second is not.
    actions_.exchange->setVisible(pqUtils::IsConfigYes("ALLOWUPDOWNLOADSTYLE"_t) &&
                                  !pqUtils::IsConfigYes("HideReportShare"_t));

    OnAction(actions_.regUnicode, fuRegisterUnicode::Execute);
    OnAction(actions_.help, [] { vlHelpUtils::ShowHelp("printhlp.chm"_t); });
    OnAction(actions_.about, [this] { engine_.ShowVersionInfo(); });
    OnAction(actions_.reportError, [this] { engine_.ReportError(); });
    OnAction(actions_.testAllTemplates, [this] { engine_.TestAllTemplates(); });
  }

  void ConnectOutputActions() {
    OnAction(actions_.preview, [this] { Preview(); });
    OnAction(actions_.print, [this] { Print(); });
    OnAction(actions_.printTemplate, [this] { engine_.PrintTemplatePage(); });
    OnAction(actions_.posDesign, [this] { engine_.POSPreview(); });
  }

  void ConnectEditActions() {
    OnAction(actions_.undo, [this] { document_.Undo(); });
    OnAction(actions_.redo, [this] { document_.Redo(); });
    OnAction(actions_.refresh, [this] { document_.Reload(); });
    // The copying itself is connected in ConnectGridCommands. Qt runs slots in the order of their
    // connection, so that must be connected earlier, as it is: the count of saved cells is then up
    // to date when paste is enabled here.
    OnAction(actions_.copy, [this] { UpdateEditActions(); });
    OnAction(actions_.newTable, [this] { NewTable(); });
    OnAction(actions_.pageSetup, [this] { PageSetup(); });
    OnAction(actions_.reportProperties, [this] { EditProperties(); });
    OnAction(actions_.defineExpression, [this] { DefineExpressions(); });
  }

  void ConnectViewSwitches() {
    AddViewSwitch(actions_.showToolBar, "ShowToolBar"_t,
                  [this](bool on) { toolBars_->setVisible(on); });
    AddViewSwitch(actions_.showStatusBar, "ShowStatusBar"_t,
                  [this](bool on) { statusBar_->setVisible(on); });
    AddViewSwitch(actions_.showRuler, "ShowRuler"_t, [this](bool on) { board_->ShowRulers(on); });
    AddViewSwitch(actions_.showBands, "ShowBand"_t, [this](bool on) { board_->ShowBands(on); });
  }

  // The stored setting, on by default, is applied at once. The handler is connected after
  // setChecked and listens to triggered, so only a user's click writes the setting back.
  void AddViewSwitch(QAction* action, const Text& setting, std::function<void(bool)> show) {
    action->setCheckable(true);
    action->setChecked(vlIni::Ini().ReadBool(vlIni::ReportSection(), setting, true));
    show(action->isChecked());
    OnAction(action, [=] {
      show(action->isChecked());
      vlIni::Ini().WriteBool(vlIni::ReportSection(), setting, action->isChecked());
    });
  }

  // What the document asks for.

  void ReleaseCells() override { grid_.ReleaseCells(); }

  // The grid is laid out anew before its scale is set. kReset serves a newly loaded or rebuilt
  // style, kKeep an undo or redo, where the user's zoom should survive.
  void ShowModel(Zoom zoom) override {
    grid_.Relayout(pqEditor::Mark::kNothing);
    if (zoom == Zoom::kReset) {
      grid_.ResetScale();
    } else {
      grid_.SetScale(grid_.GetScale());  // Sizes it anew.
    }
    statusBar_->ShowPageInfo(Model().Page);
    actions_.posDesign->setEnabled(engine_.IsPOSTemplate());
  }

  void ShowChosenStyle() override {
    ShowStyleList();
    ShowName(pqUtils::MakeTemplateName(engine_.TemplateName(), "QVK"_t, engine_.GetStyleIndex()));
  }

  // Called after each change of selection, history or saved cells. Paste needs both cells to paste
  // and a selection to receive them.
  void UpdateEditActions() override {
    actions_.cut->setEnabled(grid_.HasSelection());
    actions_.copy->setEnabled(grid_.HasSelection());
    actions_.paste->setEnabled(grid_.HasSelection() && grid_.SavedCellCount() > 0);
    actions_.undo->setEnabled(document_.CanUndo());
    actions_.redo->setEnabled(document_.CanRedo());
    formatBar_->UpdateFormatButtons();
  }

  std::optional<fuSave::SaveTarget> AskSaveTarget() override {
    return fuSave::Execute(engine_.GetTemplateStore(), engine_.TemplateName(),
                           engine_.GetStyleIndex());
  }

  // Styles and files.

  pqModel::TpqTemplate& Model() const { return engine_.Template(); }

  void ShowName(const Text& name) {
    setWindowTitle(kProductTitle + ToQt(Format(",当前报表名称:[%s]"_t, name)));
  }

  void ShowStyleList() {
    ui::ShowStyles(*cbStyle_, engine_.GetStyleList(), engine_.GetStyleIndex());
  }

  void SwitchStyle() {
    // Style and zoom are read first: ShowStyleList sets the box back to the present style, and
    // loading another resets the scale. If the user cancels, the box is then already right.
    const int chosen = ui::ChosenStyle(*cbStyle_);
    const int zoom = grid_.GetScale();
    grid_.CommitEdit();
    ShowStyleList();  // It shows the present style until another has been loaded.
    document_.SwitchStyle(chosen);
    grid_.SetScale(zoom);
    formatBar_->ShowScale();
    grid_.setFocus();
  }

  void OpenFile() {
    const auto file = desktop::Current().ChooseFileToOpen(
        {.filter = StyleFileFilter(), .start = pqUtils::DataDir()});
    // Without a chosen file nothing happens; the question about unsaved changes comes only after
    // the choice, in the document.
    if (file) document_.OpenFile(*file);
  }

  void ExportFile() {
    const auto file = desktop::Current().ChooseFileToSave(
        {"导出报表文件"_t, StyleFileFilter(), pqUtils::DataDir() / ToPath(engine_.TemplateName()),
         "QVK"_t});
    // An export leaves the document marked as modified, since the style itself has not been
    // stored.
    if (file) Model().SaveToFile(*file);
  }

  void Exchange() {
    // The style is loaded anew afterwards: what is unsaved is offered for saving first.
    if (!document_.MayLeave(StyleDocument::Leaving::kExchange)) return;
    // Read after MayLeave, because saving there can go to another style and make that the current
    // one.
    const int index = engine_.GetStyleIndex();
    crash::Guard([&] {
      fuExchange::ShowExchange(engine_.GetTemplateStore(), engine_.TemplateName(), index,
                               FromQt(cbStyle_->currentText()));
    });
    document_.LoadStyle(index);
  }

  // False keeps the window open. From the preview, closing only leads back to the design page;
  // from there it depends on the answer about unsaved changes.
  bool FormCloseQuery(bool /*accepted*/) override {
    if (pages_->currentWidget() != designPage_) {
      ReturnToDesign();
      return false;
    }
    grid_.CommitEdit();
    return document_.MayLeave(StyleDocument::Leaving::kClose);
  }

  // Edits of the style as a whole.

  void NewTable() {
    const auto size = fuNewTable::Execute();
    if (!size || !grid_.NewTable(size->columns, size->rows)) return;
    // Undo cannot lead back to the former table: only the current snapshot stays in the list.
    document_.ClearUndo();
    ShowModel(Zoom::kReset);
  }

  void PageSetup() {
    if (!grid_.PageSetup()) return;
    ShowModel(Zoom::kReset);
    grid_.FitToPaper(pqEditor::Ask::kYes);
    // Taken last, so that the snapshot holds the fitted cells together with the new paper.
    document_.PushUndoSnapshot();
  }

  void EditProperties() {
    // Throws when the style has no template name, so the dialog does not open.
    CheckTemplate(grid_);
    if (!fuSetTemplate::Execute(engine_, Model())) return;
    // No undo step of its own: the new properties go into the next snapshot, which Undo takes
    // itself if none came before.
    document_.NoteAdjustment();
    Model().Layout(pqModel::Measure::kAllCells);  // Wrapping may have been switched.
    ShowModel(Zoom::kReset);
  }

  void DefineExpressions() {
    if (!fuDefineExpression::Execute(engine_, Model().Print.Expressions)) return;
    document_.NoteAdjustment();
    engine_.AddExpressionFields();
  }

  // Output.

  void PrepareForOutput() {
    // The host's hook changes the style for one generation, after which it is loaded anew.
    if (engine_.HasGenerationHook()) grid_.ReleaseCells();
    engine_.ResetState();
  }

  // If the engine cannot prepare the preview, the design page stays as it is. The preview page is
  // built once and filled again each time, before it is brought to the front.
  void Preview() {
    PrepareForOutput();
    if (!engine_.PreparePreview()) return;
    if (preview_ == nullptr) {
      preview_ = new fuPreview::TfmPreview(engine_, [this] { ReturnToDesign(); });
      pages_->addWidget(preview_);
    }
    preview_->ShowPages();
    pages_->setCurrentWidget(preview_);
    mainMenu_->setEnabled(false);
  }

  void ReturnToDesign() {
    pages_->setCurrentWidget(designPage_);
    mainMenu_->setEnabled(true);
    // PrepareForOutput may have released the grid's cells, so they are laid out again before the
    // user can edit.
    grid_.Relayout(pqEditor::Mark::kNothing);
    grid_.setFocus();
    // Output from the preview may have used up the limit, so the print action is checked again.
    UpdatePrintLimit();
  }

  void Print() {
    PrepareForOutput();
    toolBars_->setEnabled(false);
    // Runs on each way out, also when printing throws, so the bars cannot stay disabled.
    const OnExit resume([this] {
      toolBars_->setEnabled(true);
      UpdatePrintLimit();
    });
    engine_.Print();
    grid_.Relayout(pqEditor::Mark::kNothing);
  }

  void UpdatePrintLimit() { actions_.print->setEnabled(!pqEngine::IsPrintLimitUsedUp()); }

  TpqEngine& engine_;
  // Receives this window as its view before the fields below exist, so it must not call the view
  // while being constructed.
  StyleDocument document_{engine_, *this};

  QStackedWidget* pages_ = New<QStackedWidget>("pcMain");
  QWidget* designPage_ = New<QWidget>("tsDesign");
  fuPreview::TfmPreview* preview_ = nullptr;  // Made by the first preview.
  // The order of the fields from here on matters: the grid comes from the board, the actions need
  // the design page, and the menu and the format bar need the actions.
  DrawingBoard* board_ = new DrawingBoard(engine_.Template());
  pqEditor::TpqEditor& grid_ = board_->Grid();
  Actions actions_{*designPage_, [this] { grid_.CommitEdit(); }};
  QMenuBar* mainMenu_ = NewMainMenu(actions_);
  FormatBar* formatBar_ = new FormatBar(grid_, actions_);
  QComboBox* cbStyle_ = New<QComboBox>("cbStyle");
  QWidget* toolBars_ = nullptr;
  PageInfoBar* statusBar_ = new PageInfoBar;
};

}  // namespace

// When the form goes out of scope, the document's destructor makes the engine drop its template,
// so changes the user chose not to save do not linger there.
void ShowDesigner(TpqEngine& engine) {
  TfmDesign form(engine);
  form.LoadDesignData();
  form.ShowModal();
}

}  // namespace pq::fuDesign
