// The style under design: loading, saving and undoing it. Knows no widget.
#pragma once

#include "engine/pqEngine.h"
#include "ui/designer/undoList.h"
#include "ui/dialogs/fuSave.h"

namespace pq::fuDesign {

enum class Zoom { kReset, kKeep };

// What the document needs of the window that shows it.
class DocumentView {
 public:
  // The model's cells are about to be freed.
  virtual void ReleaseCells() = 0;
  // The model holds another state, or another style. With kKeep it holds the zoom shown so far.
  virtual void ShowModel(Zoom zoom) = 0;
  // The user has chosen another style, or saved as one.
  virtual void ShowChosenStyle() = 0;
  // CanUndo or CanRedo may have changed.
  virtual void UpdateEditActions() = 0;
  virtual std::optional<fuSave::SaveTarget> AskSaveTarget() = 0;

 protected:
  ~DocumentView() = default;
};

// Works on the engine's own template. Unsaved work goes only when the user has said so.
class StyleDocument {
 public:
  // Both must outlive the document, which does not call the view while it is made or destroyed.
  StyleDocument(pqEngine::TpqEngine& engine, DocumentView& view) : engine_(engine), view_(view) {}
  StyleDocument(const StyleDocument&) = delete;
  StyleDocument& operator=(const StyleDocument&) = delete;
  // Leaves the engine to print what is stored, and nothing that was not saved.
  ~StyleDocument();

  // Loads the engine's current style; a template that is not stored yet gets a first one.
  void Open();

  // Edits of the model. An adjustment is no step for undo by itself, but part of the next.
  void NoteAdjustment();
  void PushUndoSnapshot();
  void ClearUndo();  // What the model holds stays as the first step.
  bool Modified() const { return modified_; }

  bool CanUndo() const { return hasAdjustments_ ? !undoList_.IsEmpty() : undoList_.CanUndo(); }
  bool CanRedo() const { return !hasAdjustments_ && undoList_.CanRedo(); }
  void Undo();
  void Redo();

  // Each tells whether it saved. A failure is shown, and then EAbort thrown.
  bool Save();
  bool SaveAs();
  // What follows when the user lets go of unsaved work.
  enum class Leaving { kClose, kSwitchStyle, kOpenFile, kExchange };
  // Offers to save what is unsaved. False when the user would rather go on with it.
  bool MayLeave(Leaving leaving);

  // Both load a stored style without a question.
  void Reload();
  void LoadStyle(int index);
  // Both ask MayLeave first. After a failure the former style is still the current one.
  void SwitchStyle(int index);
  void OpenFile(const Path& file);

 private:
  pqModel::TpqTemplate& Model() const { return engine_.Template(); }
  void CreateFirstStyle();
  void SaveStyle(int index, const Text& caption);
  void CopyPosLayout(int fromStyle, int toStyle) const;
  void RestoreSnapshot(const Bytes& snapshot);
  void BeginHistory();

  pqEngine::TpqEngine& engine_;
  DocumentView& view_;
  UndoList undoList_;
  bool modified_ = false;
  bool hasAdjustments_ = false;  // The model is ahead of the undo list's current state.
};

}  // namespace pq::fuDesign
