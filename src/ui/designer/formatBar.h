#pragma once

#include <QActionGroup>

#include "ui/designer/actions.h"
#include "ui/widgets/fontBoxes.h"
#include "ui/widgets/pqEditor.h"
#include "ui/widgets/toolBar.h"

namespace pq::fuDesign {

// The tool bar that shows the font and the alignment of the grid's current cell, and sets those of
// its selection.
class FormatBar : public QObject {
 public:
  // `grid` owns this object; whoever lays out Bar() owns that.
  FormatBar(pqEditor::TpqEditor& grid, const Actions& actions);

  QToolBar* Bar() const { return bar_; }
  void UpdateFormatButtons();
  void ShowScale() { zoom_->ShowPercent(grid_.GetScale()); }

 private:
  struct Button {
    const char* name;
    const char* hint;
    ui::Icon icon;
  };

  void AddFontControls();
  QAction* AddSwitch(const Button& button, std::function<void()> apply);
  QActionGroup* AddAlignments(std::initializer_list<Button> buttons);
  std::function<void()> Applying(std::function<void()> apply);
  void ApplyFont(uint8_t charSet);
  void ApplyAlignment();

  pqEditor::TpqEditor& grid_;
  QToolBar* bar_ = ui::NewToolBar("tbFormat");
  ui::FaceBox* face_ = new ui::FaceBox;
  ui::SizeBox* size_ = new ui::SizeBox;
  ui::ZoomBox* zoom_ = nullptr;
  QAction* bold_ = nullptr;
  QAction* italic_ = nullptr;
  QAction* underline_ = nullptr;
  QAction* wrap_ = nullptr;
  // Each in the order of its enumeration.
  QActionGroup* horzAligns_ = nullptr;
  QActionGroup* vertAligns_ = nullptr;
};

}  // namespace pq::fuDesign
