/*
 * Tracks the style being edited: whether it is unsaved, and an undo list of snapshots that each
 * hold the whole model. Edits arrive through NoteAdjustment or PushUndoSnapshot; loading goes
 * through Reload, which starts a new history. The view must release its cells before the model
 * under them is replaced, and is told to show the model afterwards. Switching styles, opening a
 * file and closing first ask MayLeave.
 */
#include "ui/designer/styleDocument.h"

#include "base/pqUtils.h"
#include "foundation/vlLog.h"
#include "foundation/vlUtils.h"
#include "model/edits/lineEdits.h"
#include "platform/files/files.h"
#include "store/styleEntries.h"

namespace pq::fuDesign {
namespace {

using pqEngine::TemplateToo;
using vlUtils::Answer;

constexpr int kFirstTableSize = 5;

}  // namespace

StyleDocument::~StyleDocument() {
  // The zoom is kept in the model, so it is put back before the engine goes on without the
  // designer.
  Model().ReportScale = 100;
  engine_.Invalidate(TemplateToo::kYes);
}

void StyleDocument::Open() {
  // A negative index means that there is no style yet. The new one is stored first and then read
  // back by Reload like any other.
  const bool isNew = engine_.GetStyleIndex() < 0;
  if (isNew) CreateFirstStyle();
  Reload();
  if (isNew) return;
  // A failure here is only reported: the style is loaded by now and can be designed without the
  // data.
  try {
    engine_.EnsureData();
  } catch (const std::exception& error) {
    vlUtils::ShowError("进入设计前初始化数据失败："_t + MessageOf(error));
  }
}

void StyleDocument::CreateFirstStyle() {
  view_.ReleaseCells();
  // The model may still hold the style of another template.
  Model().ClearLines();
  Model().Page = {};
  Model().Print = {};
  pqGridEdits::NewTable(Model(), kFirstTableSize, kFirstTableSize);
  Model().Layout();
  engine_.SaveStyleAs(pqEngine::TrackCurrent::kYes);
  engine_.SetStyleIndex(0);
}

void StyleDocument::NoteAdjustment() {
  modified_ = hasAdjustments_ = true;
  engine_.ResetState();
  view_.UpdateEditActions();
}

void StyleDocument::PushUndoSnapshot() {
  NoteAdjustment();  // Holds even if the snapshot fails.
  // Taken after the change, so the newest entry is the current state and the one before it is what
  // Undo restores.
  undoList_.Push(Model().SaveToStream());
  hasAdjustments_ = false;
  view_.UpdateEditActions();
}

void StyleDocument::ClearUndo() {
  undoList_.KeepOnlyCurrent();
  view_.UpdateEditActions();
}

// The model is shown before the first snapshot is taken, so that snapshot holds it as laid out.
// The modified mark is left to the caller: Reload clears it, OpenFile sets it.
void StyleDocument::BeginHistory() {
  undoList_.Clear();
  hasAdjustments_ = false;
  view_.ShowModel(Zoom::kReset);
  undoList_.Push(Model().SaveToStream());
  view_.UpdateEditActions();
}

void StyleDocument::Undo() {
  view_.ReleaseCells();
  if (!CanUndo()) return;
  // With snapshots A and B and an adjustment since, C is pushed first; Undo then restores B, and
  // Redo can return to C.
  if (hasAdjustments_) PushUndoSnapshot();  // Or redo could not bring them back.
  RestoreSnapshot(undoList_.Undo());
}

void StyleDocument::Redo() {
  view_.ReleaseCells();
  if (CanRedo()) RestoreSnapshot(undoList_.Redo());
}

void StyleDocument::RestoreSnapshot(const Bytes& snapshot) {
  // Even a step back to the stored state counts as modified.
  modified_ = true;
  engine_.ResetState();
  const int zoom = Model().ReportScale;  // A snapshot holds the zoom of its own time.
  Model().LoadFromStream(snapshot);
  Model().ReportScale = zoom;
  view_.ShowModel(Zoom::kKeep);
  view_.UpdateEditActions();
}

bool StyleDocument::Save() {
  const int index = engine_.GetStyleIndex();
  // False means not saved, and MayLeave then keeps the user in the present style.
  if (index < 0) return false;
  // The style at index 0 is saved in place only if the template has a name and the setting allows
  // it; otherwise the user is led to SaveAs.
  if (index == 0 && (Model().TemplateName.IsEmpty() || !pqUtils::IsConfigYes("CANSAVETO1"_t))) {
    vlUtils::ShowError(
        "您在保存打印基本样式，这个样式不能保存。[基本样式]\r"
        "在升级安装时会被覆盖！请用【另存为样式】方式保存。"_t);
    return SaveAs();
  }
  SaveStyle(index, pqStore::EntryOfStyle(engine_.GetStyleList(), index));
  return true;
}

bool StyleDocument::SaveAs() {
  // Needed after LoadStyle has moved the index, to find the layout file that belongs to the style
  // copied from.
  const int formerIndex = engine_.GetStyleIndex();
  const std::optional<fuSave::SaveTarget> target = view_.AskSaveTarget();
  if (!target) return false;
  // As an entry, so that no colon in the description is taken for the end of a number.
  SaveStyle(target->styleIndex, pqStore::MakeEntry(target->styleIndex, target->description));
  Model().TemplateName = target->templateName;
  LoadStyle(target->styleIndex);
  CopyPosLayout(formerIndex, target->styleIndex);
  return true;
}

void StyleDocument::SaveStyle(int index, const Text& caption) {
  try {
    engine_.SaveStyle(index, caption);
  } catch (const std::exception& error) {
    // Throws, so the style stays marked as modified after a failed save.
    vlUtils::ShowErrorAndAbort("保存失败："_t + MessageOf(error));
  }
  modified_ = false;
}

// The style is saved by now, so a failure is only logged.
void StyleDocument::CopyPosLayout(int fromStyle, int toStyle) const {
  const auto layoutOf = [&](int style) {
    return vlUtils::ModulePath() / "data" / ToPath(engine_.POSDataFileName(style));
  };
  try {
    // A style without a layout file has nothing to copy.
    if (files::IsFile(layoutOf(fromStyle))) files::Copy(layoutOf(fromStyle), layoutOf(toStyle));
  } catch (const std::exception& error) {
    vlLog::GetLog().LogError(MessageOf(error));
  }
}

bool StyleDocument::MayLeave(Leaving leaving) {
  if (!modified_) return true;
  const Text then = leaving == Leaving::kClose         ? "关闭"_t
                    : leaving == Leaving::kSwitchStyle ? "切换样式"_t
                    : leaving == Leaving::kExchange    ? "上传下载样式"_t
                                                       : "打开文件"_t;
  const Answer answer = vlUtils::AskYesNoCancel("保存"_t, Format("报表已变动，是否保存修改？\r"
                                                                 "　选择[是]则立即保存并%s；\r"
                                                                 "　选择[否]则现在不保存并%s；\r"
                                                                 "　选择[取消]则继续编辑"_t,
                                                                 then, then));
  // Yes lets the user leave only if the save succeeded, so cancelling the save dialog also cancels
  // leaving.
  return answer == Answer::kYes ? Save() : answer == Answer::kNo;
}

void StyleDocument::Reload() {
  view_.ReleaseCells();
  engine_.LoadTemplate();
  modified_ = false;
  BeginHistory();
}

void StyleDocument::LoadStyle(int index) {
  const int formerIndex = engine_.GetStyleIndex();
  try {
    engine_.SetStyleIndex(index);
    Reload();
  } catch (const std::exception&) {
    // Or the next save would write the former style over the one that could not be read.
    engine_.SetStyleIndex(formerIndex);
    Reload();
    throw;
  }
  view_.ShowChosenStyle();
}

void StyleDocument::SwitchStyle(int index) {
  // Choosing the present style or one that is not configured does nothing, and does not ask about
  // unsaved changes.
  if (index == engine_.GetStyleIndex() || !engine_.IsStyleConfigured(index)) return;
  if (MayLeave(Leaving::kSwitchStyle)) LoadStyle(index);
}

void StyleDocument::OpenFile(const Path& file) {
  if (!MayLeave(Leaving::kOpenFile)) return;
  view_.ReleaseCells();
  Model().LoadFromFileCompat(file);
  // The content comes from a file and is not stored as a style yet. The style index stays, so a
  // plain save writes it to the current style.
  modified_ = true;
  engine_.ResetState();
  BeginHistory();
}

}  // namespace pq::fuDesign
