#include "model/cell.h"

#include "model/adapters.h"
#include "model/coordinates.h"
#include "model/model.h"
#include "platform/core/blockCache.h"

namespace pq::pqModel {
namespace {

// What a cell of kFullWidth leaves free.
constexpr int kFullWidthAllowance = 28;
// The height of a text that is not measured.
constexpr int kNominalTextHeight = 12;

// As many as a few pages have.
using CellMemory = BlockCache<sizeof(TpqCell), 1024>;

}  // namespace

void* TpqCell::operator new(size_t size) {
  return size == sizeof(TpqCell) ? CellMemory::Take() : ::operator new(size);
}

void TpqCell::operator delete(void* memory, size_t size) noexcept {
  if (size == sizeof(TpqCell)) return CellMemory::Give(memory);
  ::operator delete(memory);
}

TpqCell::TpqCell() = default;

TpqCell::TpqCell(const TpqCell& pattern, Text&& text, TpqLine& line, int column)
    : format_(pattern.format_), text_(std::move(text)), column_(column), line_(&line) {}

TpqCell::~TpqCell() {
  DetachFromMaster();
  ClearChildren();
}

void TpqCell::Assign(const TpqCell& source) {
  format_ = source.format_;
  cellRect_ = textRect_ = {};
}

void TpqCell::AssignFormat(const TpqCell& source, JoinArea join) {
  Text ownExpression = std::move(format_.expression);
  const int ownSpacing = format_.characterExtra;
  Assign(source);
  format_.expression = std::move(ownExpression);
  format_.characterExtra = ownSpacing;

  TpqCell* const master = source.master_;
  if (master == nullptr || master == this || master == master_) return;
  if (join == JoinArea::kAtEnd) {
    master->MergeCell(this);
  } else {
    LeaveArea();
    master->children_.insert(std::ranges::find(master->children_, &source), this);
    master_ = master;
  }
}

void TpqCell::SetLine(TpqLine* line) {
  if (line != nullptr) line_ = line;
}

TpqModel* TpqCell::GetModel() const { return line_ ? &line_->Model() : nullptr; }

bool TpqCell::IsLastInLine() const { return column_ >= 0 && column_ == line_->CellCount() - 1; }

int TpqCell::GetLineTop() const { return line_ ? line_->Top() : 0; }

int TpqCell::GetLineHeight() const { return line_ ? line_->GetHeight() : 0; }

int TpqCell::GetContentHeight() const { return line_ ? std::max(TextHeight(), RowHeight()) : 0; }

void TpqCell::SetText(Text text) {
  if (text == text_) return;
  text_ = std::move(text);
  CalcTextExtent();
}

void TpqCell::SetWordWrap(bool on) {
  if (std::exchange(format_.wordWrap, on) != on) CalcTextExtent();
}

void TpqCell::SetCharacterExtra(int spacing) {
  if (std::exchange(format_.characterExtra, spacing) != spacing) CalcTextExtent();
}

void TpqCell::SetLogFont(canvas::LogFont font) {
  format_.font = std::move(font);
  CalcTextExtent();
}

void TpqCell::SetFont(const Text& name, int points, int style) {
  SetFontStyled(name, points, style & kBold, style & kItalic, style & kUnderline,
                style & kStrikeOut);
}

void TpqCell::SetFontStyled(const Text& name, int points, bool bold, bool italic, bool underline,
                            bool strikeOut) {
  canvas::LogFont font = canvas::MakeFont(name, points, canvas::kGb2312CharSet);
  font.SetBold(bold);
  font.italic = italic;
  font.underline = underline;
  font.strikeOut = strikeOut;
  SetLogFont(std::move(font));
}

void TpqCell::SetFontSize(int points) { SetFont("宋体"_t, points); }

void TpqCell::SetFontName(const Text& name) { SetFont(name, GetFontSize()); }

void TpqCell::SetBorder(Side side, const CellBorder& border) {
  if (border == Border(side)) return;
  format_.borders[static_cast<int>(side)] = border;
  Remeasure();
}

void TpqCell::SetBorderVisible(Side side, bool visible) {
  CellBorder border = Border(side);
  border.visible = visible;
  SetBorder(side, border);
}

void TpqCell::SetBorderWidth(Side side, int width) {
  SetGeometry(format_.borders[static_cast<int>(side)].width, width);
}

void TpqCell::SetBorderStyle(Side side, PenStyle style) {
  format_.borders[static_cast<int>(side)].style = style;
  Remeasure();
}

void TpqCell::SetBorderColor(Side side, Color color) {
  format_.borders[static_cast<int>(side)].color = color;
}

void TpqCell::SetTopPadding(int padding) { SetGeometry(format_.topPadding, padding); }

void TpqCell::SetBottomPadding(int padding) { SetGeometry(format_.bottomPadding, padding); }

void TpqCell::SetIndent(int indent) {
  if (indent != Indent()) SetGeometry(format_.indent, kCellIndent);
}

void TpqCell::SetLeft(int left) {
  if (left == Left()) return;
  format_.left = left;
  UpdateBounds();
}

void TpqCell::SetWidth(int width) {
  const TpqModel* const model = GetModel();
  SetGeometry(format_.width,
              model ? AllowedWidth(width, model->Page) : AllowedWidth(width, PageSettings()));
}

int TpqCell::AllowedWidth(int width, const PageSettings& page) {
  if (width == kFullWidth) width = page.PrintableWidth() - kFullWidthAllowance;
  return std::max(width, kMinCellWidth);
}

int TpqCell::Right() const { return Sum(Left(), Width()); }

void TpqCell::SetGeometry(int& field, int value) {
  if (std::exchange(field, value) != value) Remeasure();
}

void TpqCell::Remeasure() {
  CalcTextExtent();
  UpdateBounds();
}

void TpqCell::EndUpdate() {
  if (--updateCount_ == 0) CalcTextExtent();
}

void TpqCell::CalcTextExtent() {
  if (updateCount_ > 0) return;
  if (TextWidth() <= 0) {
    format_.textHeight = BaseHeight();
    return;
  }
  if (master_ != nullptr) {
    ShrinkToBase();
    master_->StretchAreaToText();
    return;
  }
  if (children_.empty()) {
    format_.textHeight = TextHeightOf(text_, GetModel());
    return;
  }
  const int64_t height = MeasureTextHeight(text_, GetModel());
  mergedTextHeight_ = Sum(height > 0 ? height : BaseHeight(), FrameHeight());
  ShrinkToBase();
  for (TpqCell* child : children_) child->ShrinkToBase();
  StretchAreaToText();
}

int TpqCell::TextHeightWith(const Text& text, const TpqModel& model) const {
  Assert(master_ == nullptr && children_.empty());
  return TextHeightOf(text, &model);
}

std::optional<size_t> TpqCell::OneLineBytesIn(const TpqModel& model) const {
  return canvas::OneLineBytes(format_.font, FlowIn(&model), TextWidth());
}

int TpqCell::TextHeightOf(const Text& text, const TpqModel* model) const {
  if (TextWidth() <= 0) return BaseHeight();
  const int64_t height = MeasureTextHeight(text, model);
  return height > 0 ? Sum(height, FrameHeight()) : BaseHeight();
}

canvas::TextFlow TpqCell::Flow() const { return FlowIn(GetModel()); }

canvas::TextFlow TpqCell::FlowIn(const TpqModel* model) const {
  const bool wraps = WordWrap() && (model == nullptr || model->Print.WordWrap);
  return {wraps ? canvas::Wrap::kWords : canvas::Wrap::kSingleLine, CharacterExtra()};
}

int TpqCell::TextWidth() const { return Less(Width(), Indent(), Indent(), 1); }

// What borders and padding add to the height of the text.
int64_t TpqCell::FrameHeight() const {
  return Sum(Border(Side::kTop).width, Border(Side::kBottom).width, TopPadding(), BottomPadding());
}

int TpqCell::BaseHeight() const { return Sum(kNominalTextHeight, FrameHeight()); }

int64_t TpqCell::MeasureTextHeight(const Text& text, const TpqModel* model) const {
  const canvas::LogFont& font = format_.font;
  int64_t height = canvas::MeasureText(text, font, FlowIn(model), TextWidth()).height;
  // This face draws its underline below the line.
  if (font.underline && font.faceName == "隶书"_t) height += Less(1, font.height, font.PointSize());
  if (text.Gbk().ends_with("\r\n")) height += canvas::LineHeight(font);
  return height;
}

// The cells of a merged area ask nothing of their own lines.
void TpqCell::ShrinkToBase() {
  format_.textHeight = BaseHeight();
  if (line_ != nullptr) line_->Recalc();
}

// Gives the lowest line of this master's area what the lines together lack to hold its text. Ending
// as soon as there is room keeps an area that grows line by line from costing quadratic time.
void TpqCell::StretchAreaToText() {
  int64_t lacking = int64_t{mergedTextHeight_} - GetLineHeight();
  TpqCell* lowest = nullptr;
  for (TpqCell* child : children_) {
    if (lacking <= 0) return;
    if (child->line_ == nullptr) continue;
    if (child->TextHeight() != child->BaseHeight()) child->ShrinkToBase();
    lacking -= child->GetLineHeight();
    if (!lowest || child->line_->RowIndex() >= lowest->line_->RowIndex()) lowest = child;
  }
  if (lacking <= 0 || lowest == nullptr) return;
  lowest->format_.textHeight = Sum(lowest->GetLineHeight(), lacking);
  lowest->line_->Recalc();
}

void TpqCell::UpdateBounds() {
  int64_t room = GetLineHeight();
  for (const TpqCell* child : children_) room += child->GetLineHeight();
  const int top = GetLineTop();
  cellRect_ = {Coordinate(Left()), top, Right(), Sum(top, room)};

  const int height = children_.empty() ? TextHeight() : mergedTextHeight_;
  const int64_t spare = room - height;
  int64_t drop = 0;
  if (GetVertAlign() == VertAlign::kCenter) drop = (spare + 1) / 2;
  if (GetVertAlign() == VertAlign::kBottom) drop = spare;
  const int textTop = Sum(top, Border(Side::kTop).width, TopPadding(), drop);
  textRect_ = {Sum(Left(), Indent(), 1), textTop, Less(Right(), Indent()),
               Sum(textTop, height, -FrameHeight())};
}

IpqCellIntf* TpqCell::Intf() {
  if (!adapter_) adapter_ = std::make_unique<CellAdapter>(*this);
  return adapter_.get();
}

}  // namespace pq::pqModel
