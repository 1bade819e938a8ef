// One cell of a line.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "model/fieldText.h"
#include "model/settings.h"
#include "platform/canvas/canvas.h"

namespace pq {
class IpqCellIntf;
}

namespace pq::pqModel {

class CellAdapter;
class TpqCell;
class TpqLine;
class TpqModel;

// Cells that are owned elsewhere.
using TpqCellList = std::vector<TpqCell*>;

// A stored number outside one of these enumerations is kept, and acts as its first value.
using canvas::HorzAlign;
using canvas::PenStyle;
using canvas::VertAlign;

enum class Side { kLeft, kTop, kRight, kBottom };
inline constexpr Side kSides[] = {Side::kLeft, Side::kTop, Side::kRight, Side::kBottom};

struct CellBorder {
  bool visible = true;
  PenStyle style = PenStyle::kSolid;
  int width = 1;
  Color color = kBlack;

  friend bool operator==(const CellBorder&, const CellBorder&) = default;
};

// The bits of TpqCell::Diagonals. Each line begins at the top corner of its side and ends at the
// opposite corner (1), the middle of the opposite side (2) or the middle of the bottom edge (3).
enum Diagonal : int32_t {
  kLeftDiagonal1 = 0x1,
  kLeftDiagonal2 = 0x2,
  kLeftDiagonal3 = 0x4,
  kRightDiagonal1 = 0x100,
  kRightDiagonal2 = 0x200,
  kRightDiagonal3 = 0x400,
};

// The values of TpqCell::NumberFormat that are no count of decimals.
inline constexpr int kNoNumberFormat = -1;
inline constexpr int kMoneyInCapitals = -2;
inline constexpr int kNumberInCapitals = -3;
inline constexpr int kChineseDate = -4;

inline constexpr int kMinCellWidth = 10;
// As a width: all that can be printed on.
inline constexpr int kFullWidth = 65536;
inline constexpr int kCellIndent = 5;

enum FontStyle : int { kPlain = 0, kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

// Where a copy of a covered cell stands among the children of the area that it joins.
enum class JoinArea { kAtEnd, kBeforeSource };

enum class PaintMode {
  kDesign,   // With a grid for hidden borders, and expressions in place of empty texts.
  kPreview,  // As printed.
  kPrint,    // The same, but a picture that cannot be decoded is a failure and not skipped.
};

// A merged area is a master, which holds the text, and one covered child in each further line. The
// links always agree with each other, a child is never a master itself, and a cell that leaves its
// line or dies leaves its area too.
class TpqCell {
 public:
  // A cell that belongs to no line yet; see also TpqLine::NewCell.
  TpqCell();
  TpqCell(const TpqCell&) = delete;
  TpqCell& operator=(const TpqCell&) = delete;
  ~TpqCell();

  // Cells come and go with the pages by the thousand, and their memory is kept for the next ones.
  static void* operator new(size_t size);
  static void operator delete(void* memory, size_t size) noexcept;

  // Copies all but the text and the merge links. Both leave the rectangles empty.
  void Assign(const TpqCell& source);
  // Copies neither the expression nor the character spacing, and joins the area that covers
  // `source`.
  void AssignFormat(const TpqCell& source, JoinArea join = JoinArea::kAtEnd);

  // Its place. Line and model are null for a cell without a line.
  TpqLine* Line() const { return line_; }
  void SetLine(TpqLine* line);  // Ignores null.
  TpqModel* GetModel() const;
  int Column() const { return column_; }  // -1 while no line holds it.
  bool IsLastInLine() const;
  int GetLineTop() const;
  int GetLineHeight() const;

  // Its content. SetText measures.
  const Text& GetText() const { return text_; }
  void SetText(Text text);
  const Text& Expression() const { return format_.expression; }
  void SetExpression(Text expression) { format_.expression = std::move(expression); }
  bool HasContent() const { return !text_.IsEmpty() || !Expression().IsEmpty(); }
  bool HasFieldPrefix() const { return pqModel::HasFieldPrefix(text_); }
  bool IsDataField() const { return pqModel::IsDataField(text_); }
  bool IsSummaryField() const { return pqModel::IsSummaryField(text_); }

  // These setters only store.
  int NumberFormat() const { return format_.numberFormat; }
  void SetNumberFormat(int format) { format_.numberFormat = format; }
  bool AccountTotal() const { return format_.accountTotal; }  // Thousands separators.
  void SetAccountTotal(bool on) { format_.accountTotal = on; }
  const Text& MoneyFlag() const { return format_.moneyFlag; }  // Stands before the value.
  void SetMoneyFlag(Text flag) { format_.moneyFlag = std::move(flag); }
  const Text& BmpPath() const { return format_.bmpPath; }  // Below the library's folder.
  void SetBmpPath(Text name) { format_.bmpPath = std::move(name); }
  int32_t Diagonals() const { return format_.diagonals; }
  void SetDiagonals(int32_t bits) { format_.diagonals = bits; }
  Color CellColor() const { return format_.cellColor; }
  void SetCellColor(Color color) { format_.cellColor = color; }
  Color TextColor() const { return format_.textColor; }
  void SetTextColor(Color color) { format_.textColor = color; }
  HorzAlign GetHorzAlign() const { return format_.horzAlign; }
  void SetHorzAlign(HorzAlign align) { format_.horzAlign = align; }
  VertAlign GetVertAlign() const { return format_.vertAlign; }
  void SetVertAlign(VertAlign align) { format_.vertAlign = align; }
  int RowHeight() const { return format_.rowHeight; }  // A copy of the line's MinHeight.
  void SetRowHeight(int height) { format_.rowHeight = height; }

  // How the text runs. These setters measure, so that the order in which a host sets a cell's
  // properties never shows in its height.
  bool WordWrap() const { return format_.wordWrap; }
  void SetWordWrap(bool on);
  int CharacterExtra() const { return format_.characterExtra; }
  void SetCharacterExtra(int spacing);

  // The font. These setters measure.
  const canvas::LogFont& GetLogFont() const { return format_.font; }
  void SetLogFont(canvas::LogFont font);
  // `style` holds FontStyle bits.
  void SetFont(const Text& name, int points, int style = kPlain);
  void SetFontStyled(const Text& name, int points, bool bold, bool italic, bool underline,
                     bool strikeOut);
  int GetFontSize() const { return format_.font.PointSize(); }
  void SetFontSize(int points);  // Plain 宋体 of that size.
  const Text& GetFontName() const { return format_.font.faceName; }
  void SetFontName(const Text& name);  // Plain, of the present size.

  // The geometry. These setters measure where it matters, and renew the rectangles.
  const CellBorder& Border(Side side) const { return format_.borders[static_cast<int>(side)]; }
  void SetBorder(Side side, const CellBorder& border);
  void SetBorderVisible(Side side, bool visible);
  void SetBorderWidth(Side side, int width);
  void SetBorderStyle(Side side, PenStyle style);
  void SetBorderColor(Side side, Color color);
  int TopPadding() const { return format_.topPadding; }
  void SetTopPadding(int padding);
  int BottomPadding() const { return format_.bottomPadding; }
  void SetBottomPadding(int padding);
  int Indent() const { return format_.indent; }
  void SetIndent(int indent);  // The indent is fixed: any change stores kCellIndent.
  int Left() const { return format_.left; }
  void SetLeft(int left);
  int Width() const { return format_.width; }
  void SetWidth(int width);  // At least kMinCellWidth; see kFullWidth.
  int Right() const;

  // What measuring and layout have found.
  int TextHeight() const { return format_.textHeight; }
  int MergedTextHeight() const { return mergedTextHeight_; }
  int GetContentHeight() const;
  // What TextHeight and GetContentHeight would give with `text` in place of this cell's own, in a
  // line of `model`, for a cell outside merged areas. Nothing of the cell changes.
  int TextHeightWith(const Text& text, const TpqModel& model) const;
  int ContentHeightWith(const Text& text, const TpqModel& model) const {
    return std::max(TextHeightWith(text, model), RowHeight());
  }
  // The most bytes of a text without control characters that the cell lays out on one line, in a
  // line of `model`, without measuring its characters: such texts are all as tall as the empty
  // one. Nothing where each character is measured.
  std::optional<size_t> OneLineBytesIn(const TpqModel& model) const;
  const Rect& CellRect() const { return cellRect_; }  // A master's spans its whole area.
  const Rect& TextRect() const { return textRect_; }

  void CalcTextExtent();  // Measures the text.
  void UpdateBounds();    // Renews the two rectangles.
  void Remeasure();       // Both.
  // Between the two nothing is measured; the last EndUpdate measures.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();

  // Merged areas.
  TpqCell* Master() const { return master_; }
  bool HasMaster() const { return master_ != nullptr; }
  const TpqCellList& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  bool HasChildren() const { return !children_.empty(); }
  TpqCell& GetChild(int index) const;
  // Covers `child`, and all that it covered, and appends its text to this cell's. A covered cell
  // passes the call on to its master. Null and a cell of the same area change nothing.
  void MergeCell(TpqCell* child);
  // The same links, with the texts left alone. SetMaster(nullptr) leaves the area.
  void AddChild(TpqCell& child);
  void SetMaster(TpqCell* master);
  void RemoveChild(TpqCell& child);
  // Both end the area; ReleaseChildren also measures its cells again.
  void ClearChildren();
  void ReleaseChildren();

  // Draws nothing for a covered cell. A border that is not solid has the width 0 afterwards.
  // Without its table lines where the page's print settings leave them out.
  void Paint(canvas::Canvas& canvas, PaintMode mode, bool withBorders = true);

  // The host's view, which lives as long as the cell.
  IpqCellIntf* Intf();

 private:
  friend class ModelReader;
  friend class TpqLine;
  friend class TpqModel;

  // Of `line`, formatted like `pattern` and holding `text`, unmeasured; see TpqLine::AddCellLike.
  TpqCell(const TpqCell& pattern, Text&& text, TpqLine& line, int column);

  // What a copy takes over.
  struct CellFormat {
    std::array<CellBorder, 4> borders;  // By Side.
    int left = 0;
    int width = 20;
    int indent = kCellIndent;
    int topPadding = 1;
    int bottomPadding = 1;
    int rowHeight = 0;
    int textHeight = 0;
    int characterExtra = 0;
    int numberFormat = kNoNumberFormat;
    int32_t diagonals = 0;
    Color cellColor = kWhite;
    Color textColor = kBlack;
    HorzAlign horzAlign = HorzAlign::kLeft;
    VertAlign vertAlign = VertAlign::kCenter;
    bool accountTotal = false;
    bool wordWrap = true;
    canvas::LogFont font;
    Text bmpPath;
    Text moneyFlag;
    Text expression;
  };

  static int AllowedWidth(int width, const PageSettings& page);
  void SetGeometry(int& field, int value);
  int TextWidth() const;
  canvas::TextFlow Flow() const;
  canvas::TextFlow FlowIn(const TpqModel* model) const;
  int64_t FrameHeight() const;
  int BaseHeight() const;
  int TextHeightOf(const Text& text, const TpqModel* model) const;
  int64_t MeasureTextHeight(const Text& text, const TpqModel* model) const;
  void ShrinkToBase();
  void StretchAreaToText();
  void DetachFromMaster();
  void LeaveArea();
  void PaintBorders(canvas::Canvas& canvas, PaintMode mode);
  void PaintText(canvas::Canvas& canvas, PaintMode mode) const;

  CellFormat format_;
  Text text_;
  Rect cellRect_;
  Rect textRect_;
  int mergedTextHeight_ = 0;
  int column_ = -1;
  int updateCount_ = 0;
  TpqLine* line_ = nullptr;
  TpqCell* master_ = nullptr;
  TpqCellList children_;
  std::unique_ptr<CellAdapter> adapter_;
};

}  // namespace pq::pqModel
