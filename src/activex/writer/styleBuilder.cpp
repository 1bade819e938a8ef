#include "activex/writer/styleBuilder.h"

#include "activex/engineLoader.h"

namespace pq::fuWriteData {
namespace {

void ApplyFormat(IpqCellIntf& cell, const CellFormat& format) {
  cell.SetWidth(format.width);
  cell.SetFontSize(format.fontSize);
  cell.SetLeftLineVisible(format.left.visible);
  cell.SetLeftLineWidth(format.left.width);
  cell.SetRightLineVisible(format.right.visible);
  cell.SetRightLineWidth(format.right.width);
  cell.SetTopLineVisible(format.top.visible);
  cell.SetTopLineWidth(format.top.width);
  cell.SetBottomLineVisible(format.bottom.visible);
  cell.SetBottomLineWidth(format.bottom.width);
  cell.SetWordWrap(format.wordWrap);
  cell.SetNumberFormat(format.numberFormat);
  cell.SetHorzAlign(format.horzAlign);
  cell.SetVertAlign(format.vertAlign);
}

}  // namespace

void StyleBuilder::CreateReport(const Text& name, int32_t orientation) {
  if (isRejected_) *this = {};
  if (!engine_) engine_ = pqReportIntf::NewEngine();
  if (model_ == nullptr) engine_->NewTemplateModel(&model_);
  model_->SetExtraText(ToShortString(name.Lower().EndsWith(".qvk"_t) ? name : name + ".qvk"_t));
  model_->SetOrientation(orientation);
  line_ = nullptr;
  cell_ = nullptr;
}

bool StyleBuilder::AddLine(int32_t cellCount) {
  plannedCells_ = cellCount;
  addedCells_ = 0;
  if (model_ == nullptr) return false;
  line_ = model_->NewLine();
  return true;
}

bool StyleBuilder::AddCell(const Text& text, const CellFormat& format) {
  // A line takes one cell more than it announced, and pages count on that.
  if (line_ == nullptr || addedCells_ > plannedCells_) return false;
  cell_ = line_->NewCell();
  cell_->SetText(ToShortString(text));
  ApplyFormat(*cell_, format);
  line_->AddCell(cell_);
  ++addedCells_;
  return true;
}

void StyleBuilder::EndLine() {
  if (line_ != nullptr) model_->AddLine(line_);
}

bool StyleBuilder::SetLineHeight(int32_t height) {
  if (line_ == nullptr) return false;
  line_->SetHeight(height);
  return true;
}

bool StyleBuilder::SetCellFont(const Text& name, int32_t size, bool bold, bool italic,
                               bool underline, bool strikeOut) {
  if (cell_ == nullptr) return false;
  cell_->SetFont(ToShortString(name), size, bold, italic, underline, strikeOut);
  return true;
}

bool StyleBuilder::MergeCell(int32_t firstLine, int32_t firstCell, int32_t lastLine,
                             int32_t lastCell) {
  if (model_ == nullptr) return false;
  cell_ = nullptr;  // Merging may free it.
  return model_->MergeCells(firstLine, firstCell, lastLine, lastCell);
}

bool StyleBuilder::SetReportMargin(int32_t top, int32_t left, int32_t right, int32_t bottom) {
  if (model_ == nullptr) return false;
  if (top >= 0) model_->SetTopMargin(top);
  if (left >= 0) model_->SetLeftMargin(left);
  if (right >= 0) model_->SetRightMargin(right);
  if (bottom >= 0) model_->SetBottomMargin(bottom);
  return true;
}

bool StyleBuilder::EndReport() {
  if (model_ != nullptr) {
    // The page goes on running while the engine shows an error, and may end the style meanwhile.
    const Ref<IpqReport> engine = engine_;
    engine->SaveTemplateModel(model_);
    isRejected_ = engine->GetResult() < 0;
    if (isRejected_) return false;
  }
  *this = {};
  return true;
}

}  // namespace pq::fuWriteData
