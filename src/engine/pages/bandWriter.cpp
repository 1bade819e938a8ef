#include "engine/pages/bandWriter.h"

#include <climits>

#include "engine/cells/valueFormat.h"
#include "platform/core/shortcuts.h"
#include "platform/text/numbers.h"

namespace pq::pqEngine {
namespace {

using pqModel::TpqCell;
using pqModel::TpqLine;
using pqModel::TpqLineKind;

int ClampedHeight(int64_t height) {
  return static_cast<int>(std::clamp<int64_t>(height, 0, INT_MAX));
}

int LastRowOf(const TpqCell& master) { return master.Line()->RowIndex() + master.ChildCount(); }

void AddPlaceholders(std::set<Text, LessIgnoringCase>& texts, const Band& band) {
  for (const BandLine& line : band.lines) {
    for (const BandCell& cell : line.cells) {
      if (cell.source == BandCell::Source::kSystem || cell.source == BandCell::Source::kTotal) {
        texts.insert(cell.style->GetText());
      }
    }
  }
}

// The longest text that a number format of `decimals` gives a decimal of `wholeDigits`: a sign,
// one digit more where it rounds up, the point and the decimals, and the separators of thousands.
size_t LongestFormatted(size_t wholeDigits, int decimals, bool hasSeparators) {
  const size_t digits = wholeDigits + 1;
  return 1 + digits + (decimals > 0 ? 1 + static_cast<size_t>(decimals) : 0) +
         (hasSeparators ? digits / 3 : 0);
}

// Whether it is sure to take one line of a cell that takes texts of `maxBytes` on one line.
bool IsOneLine(const Text& text, size_t maxBytes) {
  return text.Size() <= maxBytes && !canvas::HasControlCharacters(text.Gbk());
}

}  // namespace

int HeightOf(const pqModel::TpqLineList& lines) {
  int64_t height = 0;
  for (const TpqLine* line : lines) height += line->GetHeight();
  return ClampedHeight(height);
}

BandWriter::BandWriter(const pqModel::TpqTemplate& style, ReportData& data,
                       pqModel::TpqContent& content, SharedTotals& totals)
    : style_(style),
      content_(content),
      data_(data),
      evaluator_(style.Print, data, totals),
      header_(BindBand(style.HeaderLines(), data)),
      detail_(BindBand(style.DetailLines(), data)),
      footer_(BindBand(style.FooterLines(), data)),
      backCover_(BindBand(style.BackCoverLines(), data)) {
  if (!style.Print.UsesPlaceholders()) return;
  for (const Band* band : {&header_, &detail_, &footer_, &backCover_}) {
    AddPlaceholders(placeholders_, *band);
  }
  for (const Text& placeholder : placeholders_) {
    const unsigned char start = placeholder.IsEmpty() ? 0 : placeholder[0];
    placeholderStarts_.set(start);
    // Only the letters A to Z have a case.
    const unsigned char upper = start & ~0x20;
    if (upper >= 'A' && upper <= 'Z') placeholderStarts_.set(start ^ 0x20);
  }
}

bool BandWriter::IsPlaceholder(const Text& text) const {
  return !text.IsEmpty() && placeholderStarts_[static_cast<unsigned char>(text[0])] &&
         pqModel::HasFieldPrefix(text) && placeholders_.contains(text);
}

void BandWriter::EmitMasterLines(const Position& position) {
  evaluator_.MoveTo(position);
  EmitFrameLines(header_.lines, TpqLineKind::kHeader, EmptyLinesOf(header_.hasMergedCells));
}

bool BandWriter::EmitBodyLines(const Position& position) {
  evaluator_.MoveTo(position);
  if (style_.DetailHasMergedCells()) cellLinks_.clear();
  bool isKept = false;
  for (BandLine& line : detail_.lines) {
    isKept = BuildBandLine(line, TpqLineKind::kDetail, EmptyLinesOf(style_.DetailHasMergedCells()));
  }
  return isKept;
}

RowSize BandWriter::MeasureBodyLines(const Position& position) {
  Assert(MeasuresBodyLines());
  evaluator_.MoveTo(position);
  int64_t height = 0;
  bool isKept = false;
  for (BandLine& line : detail_.lines) {
    EvaluateTexts(line);
    isKept = IsKept(line, EmptyLinesOf(false));
    if (isKept) height += HeightOfTexts(line);
  }
  return {ClampedHeight(height), isKept};
}

// Every line is kept where empty lines are not removed, and no cell of a line reads the others.
std::optional<RowSize> BandWriter::SizeOfFittingRows(Range rows) {
  if (!shortcuts::Enabled() || !MeasuresBodyLines() || style_.Print.RemoveEmptyLines()) {
    return std::nullopt;
  }
  int64_t height = 0;
  for (BandLine& band : detail_.lines) {
    if (band.hasExpressions) return std::nullopt;
    const OneLines& oneLines = OneLinesOf(band);
    int lineHeight = 0;
    for (size_t cell = 0; cell < band.cells.size(); ++cell) {
      const std::optional<OneLine>& oneLine = oneLines[cell];
      if (!oneLine || !FitsInEveryRow(band, band.cells[cell], rows, oneLine->maxBytes)) {
        return std::nullopt;
      }
      lineHeight = std::max({lineHeight, oneLine->textHeight, band.cells[cell].style->RowHeight()});
    }
    height += lineHeight;
  }
  return RowSize{ClampedHeight(height), true};
}

// As ShownText and the evaluator would make the text, but only where that is plain: no expression,
// date, digit of an amount, system variable, nor a total that depends on where pages begin.
bool BandWriter::FitsInEveryRow(const BandLine& band, BandCell& cell, Range rows, size_t maxBytes) {
  if (cell.source == BandCell::Source::kNothing) return true;
  const TpqCell& style = *cell.style;
  // The flag that stands before the value, and the blank that sets it apart from a placeholder.
  const size_t added = style.MoneyFlag().Size() + (placeholders_.empty() ? 0 : 1);
  if (added > maxBytes || canvas::HasControlCharacters(style.MoneyFlag().Gbk()) ||
      !cell.expression.IsEmpty() || cell.reference.digitIndex != pqModel::kNoDigit) {
    return false;
  }
  const bool isAsItIs = style.NumberFormat() == pqModel::kNoNumberFormat && !style.AccountTotal();
  const auto fits = [&](const Text& text) { return IsOneLine(text, maxBytes - added); };
  switch (cell.source) {
    case BandCell::Source::kVerbatim:
      return fits(style.GetText());
    case BandCell::Source::kConstant:
      return isAsItIs && fits(style.GetText());
    case BandCell::Source::kFields:
    case BandCell::Source::kRowNumber:
      return FieldFitsInEveryRow(cell, rows, maxBytes - added);
    case BandCell::Source::kTotal:
      return RunningTotalFitsInEveryRow(band, cell, rows, maxBytes - added);
    default:
      return false;
  }
}

// A running total depends on its row alone: the evaluator gives it as the planner's measuring does.
bool BandWriter::RunningTotalFitsInEveryRow(const BandLine& band, BandCell& cell, Range rows,
                                            size_t maxBytes) {
  const pqModel::ValueType type = cell.reference.valueType;
  if (type != pqModel::ValueType::kRunningTotal &&
      type != pqModel::ValueType::kRunningTotalCapitals) {
    return false;
  }
  for (int row = rows.first; row < rows.end; ++row) {
    evaluator_.MoveTo({.rowsSoFar = {rows.first, row + 1}, .row = row, .rowsOnPage = rows.Count()});
    const CellValue value = evaluator_.EvaluateCell(band, cell);
    if (value.kind != CellValue::Kind::kText || !IsOneLine(value.text, maxBytes)) return false;
  }
  return true;
}

bool BandWriter::FieldFitsInEveryRow(const BandCell& cell, Range rows, size_t maxBytes) const {
  const TpqCell& style = *cell.style;
  const int format = style.NumberFormat();
  const bool isAsItIs = format == pqModel::kNoNumberFormat && !style.AccountTotal();
  // Beyond 15 digits a decimal is no longer read back as it is written.
  constexpr size_t kMostWholeDigits = 15;
  const auto fits = [&](std::string_view gbk) {
    if (isAsItIs) return gbk.size() <= maxBytes && !canvas::HasControlCharacters(gbk);
    const std::optional<PlainDecimal> decimal = PlainDecimalIn(gbk);
    return decimal && decimal->whole.size() <= kMostWholeDigits &&
           LongestFormatted(decimal->whole.size(), format, style.AccountTotal()) <= maxBytes;
  };
  if (!isAsItIs && format < 0) return false;
  if (cell.source == BandCell::Source::kRowNumber) return fits(IntText(rows.end).Gbk());
  if (cell.fields.size() != 1 || cell.fields[0].set != pqModel::FieldKind::kDetail ||
      !cell.fields[0].index) {
    return false;
  }
  const pqClientDB::TpqClientDataSet& detail = data_.Detail();
  const int field = *cell.fields[0].index;
  // Texts are judged where they are stored: a copy of each would cost as much as the judging.
  if (ShowsStoredBytes(detail, field)) {
    for (int row = rows.first; row < rows.end; ++row) {
      const bool isInSet = row >= 0 && row < detail.RecordCount();
      if (!fits(isInSet ? detail.BytesAt(row, field).value_or(ByteView()) : ByteView())) {
        return false;
      }
    }
    return true;
  }
  for (int row = rows.first; row < rows.end; ++row) {
    if (!fits(FieldValueText(detail, row, field).Gbk())) return false;
  }
  return true;
}

void BandWriter::AddBlankLines(int count, int rowsAbove) {
  const TpqLine* const firstDetailLine = detail_.lines.empty() ? nullptr : detail_.lines[0].style;
  for (int blank = 0; blank < count; ++blank) {
    if (firstDetailLine && (rowsAbove + blank == 0 || firstDetailLine->HasMergedCell())) {
      AddBlankLine(*firstDetailLine);
    } else if (content_.LineCount() > 0) {
      AddBlankLine(content_.LastLine());
    }
  }
}

void BandWriter::EmitFooterLines(const Position& position) {
  evaluator_.MoveTo(position);
  EmitFrameLines(footer_.lines, TpqLineKind::kFooter, EmptyLinesOf(footer_.hasMergedCells));
}

void BandWriter::EmitBackCoverLines(const Position& position, Range lines) {
  evaluator_.MoveTo(position);
  EmitFrameLines(std::span(backCover_.lines).subspan(lines.first, lines.Count()),
                 TpqLineKind::kFooter, EmptyLinesOf(footer_.hasMergedCells));
}

void BandWriter::ClearLines() {
  cellLinks_.clear();
  content_.ClearLines();
}

BandWriter::EmptyLines BandWriter::EmptyLinesOf(bool bandHasMergedCells) const {
  return style_.Print.RemoveEmptyLines() && !bandHasMergedCells ? EmptyLines::kRemove
                                                                : EmptyLines::kKeep;
}

void BandWriter::EmitFrameLines(std::span<BandLine> lines, TpqLineKind kind,
                                EmptyLines emptyLines) {
  // Around the rows, a line of one empty cell is a gap that the designer wants.
  for (BandLine& line : lines) {
    BuildBandLine(line, kind, line.cells.size() >= 2 ? emptyLines : EmptyLines::kKeep);
  }
}

bool BandWriter::BuildBandLine(BandLine& band, TpqLineKind kind, EmptyLines emptyLines) {
  EvaluateTexts(band);
  if (!IsKept(band, emptyLines)) return false;
  TpqLine& line = AddLineLike(*band.style, kind);
  line.ReserveCells(band.cells.size());
  const OneLines& oneLines = OneLinesOf(band);
  for (size_t cell = 0; cell < band.cells.size(); ++cell) {
    const std::optional<int> textHeight = OneLineHeight(oneLines[cell], texts_[cell]);
    AddCellLike(line, *band.cells[cell].style, std::move(texts_[cell]), textHeight);
  }
  return true;
}

void BandWriter::EvaluateTexts(BandLine& band) {
  texts_.clear();
  std::optional<size_t> caption;
  for (BandCell& cell : band.cells) {
    CellValue value = evaluator_.EvaluateCell(band, cell);
    if (value.kind == CellValue::Kind::kHiddenTotal && caption) texts_[*caption] = Text();
    if (cell.source == BandCell::Source::kConstant) caption = texts_.size();
    texts_.push_back(ShownText(cell, std::move(value)));
  }
}

bool BandWriter::IsKept(const BandLine& band, EmptyLines emptyLines) const {
  return emptyLines == EmptyLines::kKeep || band.hasMergedCells ||
         std::ranges::any_of(texts_, [](const Text& text) { return !text.IsEmpty(); });
}

// As the line would be laid out, with no cell merged.
int BandWriter::HeightOfTexts(const BandLine& band) const {
  const OneLines& oneLines = OneLinesOf(band);
  int height = 0;
  for (size_t cell = 0; cell < band.cells.size(); ++cell) {
    const Text& text = texts_[cell];
    const TpqCell& style = *band.cells[cell].style;
    const std::optional<int> textHeight = OneLineHeight(oneLines[cell], text);
    height = std::max(height, textHeight ? std::max(*textHeight, style.RowHeight())
                                         : style.ContentHeightWith(text, content_));
  }
  return height;
}

// Nothing for any cell while the shortcuts are off: then every text is measured. Cells of merged
// areas measure their texts together.
const BandWriter::OneLines& BandWriter::OneLinesOf(const BandLine& band) const {
  const auto [found, isNew] = oneLines_.try_emplace(&band, band.cells.size());
  OneLines& oneLines = found->second;
  if (!isNew || !shortcuts::Enabled()) return oneLines;
  for (size_t cell = 0; cell < band.cells.size(); ++cell) {
    const TpqCell& style = *band.cells[cell].style;
    if (style.HasMaster() || style.HasChildren()) continue;
    if (const std::optional<size_t> maxBytes = style.OneLineBytesIn(content_)) {
      oneLines[cell] = OneLine{*maxBytes, style.TextHeightWith({}, content_)};
    }
  }
  return oneLines;
}

std::optional<int> BandWriter::OneLineHeight(const std::optional<OneLine>& oneLine,
                                             const Text& text) {
  if (!oneLine || !IsOneLine(text, oneLine->maxBytes)) return std::nullopt;
  return oneLine->textHeight;
}

void BandWriter::AddBlankLine(const TpqLine& pattern) {
  TpqLine& line = AddLineLike(pattern, TpqLineKind::kFooter);
  for (const auto& cell : pattern.Cells()) AddCellLike(line, *cell, {});
  // One blank line stands for a whole row.
  if (detail_.lines.size() >= 2) line.SetHeight(HeightOf(style_.DetailLines()));
}

TpqLine& BandWriter::AddLineLike(const TpqLine& pattern, TpqLineKind kind) {
  TpqLine& line = content_.AddLine();
  line.Kind = kind;
  line.SetCellsHeight(pattern.CellsHeight());
  return line;
}

TpqCell& BandWriter::AddCellLike(TpqLine& line, const TpqCell& pattern, Text&& text,
                                 std::optional<int> textHeight) {
  if (!pattern.HasChildren() && !pattern.HasMaster()) {
    return line.AddCellLike(pattern, std::move(text), textHeight);
  }
  TpqCell& cell = line.AddCell();
  cell.BeginUpdate();
  cell.Assign(pattern);
  cell.SetText(std::move(text));
  if (pattern.HasChildren()) cellLinks_[&pattern] = &cell;
  if (pattern.HasMaster()) {
    // Where the area does not reach down to this line, the covered cell begins a new one.
    TpqCell*& master = cellLinks_[pattern.Master()];
    if (master && LastRowOf(*master) + 1 == line.RowIndex()) {
      master->MergeCell(&cell);
    } else {
      master = &cell;
    }
  }
  cell.EndUpdate();
  return cell;
}

Text BandWriter::ShownText(const BandCell& cell, CellValue&& value) {
  const TpqCell& style = *cell.style;
  if (cell.source == BandCell::Source::kNothing) return {};
  if (value.kind == CellValue::Kind::kDeferred) {
    content_.MacroValues[style.GetText()] = std::move(value.text);
    return style.GetText();
  }

  Text& text = value.text;
  if (!style.MoneyFlag().IsEmpty()) text = style.MoneyFlag() + text;
  // Data that read like a placeholder would be replaced, or removed with their line.
  if (IsPlaceholder(text)) text += ' ';
  if ((style_.Print.WordWrap && style.WordWrap()) || !text.Contains("\r\n"_t)) {
    return std::move(text);
  }
  return text.Replaced("\r\n"_t, " "_t);
}

}  // namespace pq::pqEngine
