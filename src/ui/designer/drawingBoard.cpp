#include "ui/designer/drawingBoard.h"

#include <QGridLayout>
#include <QPainter>

#include "ui/widgets/desk.h"

namespace pq::fuDesign {
namespace {

using pqRuler::TpqDesignerRuler;
using ui::New;

constexpr int kHorzScrollStep = 46;
constexpr int kVertScrollStep = 28;
constexpr int kDeskMargin = 2 * ui::kShadowWidth;

class Desk : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    ui::PaintDesk(painter, childrenRect());
  }
};

}  // namespace

DrawingBoard::DrawingBoard(pqModel::TpqTemplate& style)
    : grid_(New<pqEditor::TpqEditor>("Grid", style)),
      bands_(New<pqBand::TpqBand>("Band", style)),
      desk_(new Desk),
      scrollBox_(New<pqScrollBox::TpqScrollBox>("ScrollBox")),
      horzRuler_(New<TpqDesignerRuler>("HorzRuler", Qt::Horizontal)),
      vertRuler_(New<TpqDesignerRuler>("VertRuler", Qt::Vertical)) {
  grid_->setParent(desk_);
  bands_->setParent(desk_);
  scrollBox_->setWidget(desk_);
  scrollBox_->setWidgetResizable(true);
  scrollBox_->setFrameShape(QFrame::NoFrame);
  scrollBox_->setFocusPolicy(Qt::NoFocus);
  scrollBox_->horizontalScrollBar()->setSingleStep(kHorzScrollStep);
  scrollBox_->verticalScrollBar()->setSingleStep(kVertScrollStep);
  for (TpqDesignerRuler* ruler : {horzRuler_, vertRuler_}) {
    ruler->SetUnits(pqRuler::Units::kMetric);
    ruler->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  auto* cells = new QGridLayout(this);
  cells->setContentsMargins({});
  cells->setSpacing(0);
  cells->addWidget(horzRuler_, 0, 1);
  cells->addWidget(vertRuler_, 1, 0);
  cells->addWidget(scrollBox_, 1, 1);

  scrollBox_->OnHScroll = scrollBox_->OnVScroll = [this] { AlignRulers(); };
  grid_->OnResize = [this] { Arrange(); };
  grid_->OnLayout = [this] { bands_->update(); };
  grid_->OnMouseMove = [this](Point mouse) {
    horzRuler_->SetMarkerPos(horzRuler_->Origin() + mouse.x);
    vertRuler_->SetMarkerPos(vertRuler_->Origin() + mouse.y);
  };
}

void DrawingBoard::ShowRulers(bool shown) {
  horzRuler_->setVisible(shown);
  vertRuler_->setVisible(shown);
}

void DrawingBoard::ShowBands(bool shown) {
  bands_->setVisible(shown);
  Arrange();
}

void DrawingBoard::Arrange() {
  bands_->resize(pqBand::kBandStripWidth, grid_->height());
  grid_->move(bands_->isVisibleTo(desk_) ? bands_->width() : 0, 0);
  desk_->setMinimumSize(grid_->x() + grid_->width() + kDeskMargin, grid_->height() + kDeskMargin);
  desk_->update();
  AlignRulers();
}

void DrawingBoard::AlignRulers() {
  horzRuler_->SetOrigin(grid_->x() - scrollBox_->horizontalScrollBar()->value());
  vertRuler_->SetOrigin(-scrollBox_->verticalScrollBar()->value());
  horzRuler_->SetScale(grid_->GetScale());
  vertRuler_->SetScale(grid_->GetScale());
}

}  // namespace pq::fuDesign
