// The preview: the pages that an engine holds, one at a time.
#pragma once

#include "engine/engineWindows.h"
#include "ui/widgets/form.h"

class QComboBox;
class QToolBar;

namespace pq::ui {
class ZoomBox;
}

namespace pq::pqEditor {
class TpqViewer;
}

namespace pq::fuPreview {

class PageBox;

// A modal window on the pages that `engine` holds.
void ShowPreview(pqEngine::TpqEngine& engine, pqEngine::ShowStyles showStyles);

// The engine must outlive the form. Its pages may change only while the form is hidden.
class TfmPreview : public ui::Form {
 public:
  // A window of its own.
  TfmPreview(pqEngine::TpqEngine& engine, pqEngine::ShowStyles showStyles);
  // A plain widget to put into the designer's layout. Its design button calls `onDesign`. While it
  // is visible it needs F11 and the clipboard's keys, so the window must not claim them.
  TfmPreview(pqEngine::TpqEngine& engine, std::function<void()> onDesign);

  // Turns to the first of the pages that the engine now holds. Call it before each showing.
  void ShowPages();

 protected:
  void FormShow() override;
  void hideEvent(QHideEvent* event) override;

 private:
  explicit TfmPreview(pqEngine::TpqEngine& engine);

  void AddOutputButtons();
  void AddPageButtons();
  void AddStyleList();
  void ShowStyleList();
  // From the page shown, which is stored first.
  void Turn(int pageNo);
  void TurnTo(int pageNo);
  void ShowPage();
  void SetZoom(int percent);
  void AllowCorrections(bool allowed);
  void StorePage();
  void RunOutput(const std::function<void()>& output);
  void SwitchStyle();
  void UpdatePrintLimit();

  pqEngine::TpqEngine& engine_;
  int pageCount_ = 0;
  int currentPage_ = 1;
  bool hasPage_ = false;  // Whether the current page could be loaded.

  pqEditor::TpqViewer* viewer_;
  PageBox* sbMain_;
  QToolBar* tbMain_;
  ui::ZoomBox* cbScale_ = nullptr;
  QComboBox* cbStyle_ = nullptr;
  QLabel* lbPageNumber_ = nullptr;
  QAction* acPrint_ = nullptr;
  QAction* acPrintCurrent_ = nullptr;
  QAction* acCanEdit_ = nullptr;
  QAction* acFirst_ = nullptr;
  QAction* acPrior_ = nullptr;
  QAction* acNext_ = nullptr;
  QAction* acEnd_ = nullptr;
};

}  // namespace pq::fuPreview
