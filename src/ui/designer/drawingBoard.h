#pragma once

#include "ui/widgets/pqBand.h"
#include "ui/widgets/pqEditor.h"
#include "ui/widgets/pqRuler.h"
#include "ui/widgets/pqScrollBox.h"

namespace pq::fuDesign {

// The grid in its scroll box, with the band strip and the two rulers that follow it.
class DrawingBoard : public QWidget {
 public:
  // Takes the grid's OnMouseMove, OnResize and OnLayout for itself.
  explicit DrawingBoard(pqModel::TpqTemplate& style);

  pqEditor::TpqEditor& Grid() const { return *grid_; }
  void ShowRulers(bool shown);
  void ShowBands(bool shown);

 private:
  void Arrange();
  void AlignRulers();

  pqEditor::TpqEditor* grid_;
  pqBand::TpqBand* bands_;
  QWidget* desk_;
  pqScrollBox::TpqScrollBox* scrollBox_;
  pqRuler::TpqDesignerRuler* horzRuler_;
  pqRuler::TpqDesignerRuler* vertRuler_;
};

}  // namespace pq::fuDesign
