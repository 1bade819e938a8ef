// A page with its lines: what styles and generated pages have in common.
#pragma once

#include <memory>
#include <vector>

#include "model/line.h"
#include "model/settings.h"
#include "platform/files/path.h"

namespace pq::pqModel {

enum class Measure { kMergedCells, kAllCells };

enum class PaperUse {
  kApplyToPrinter,
  kKeepPaper,  // Leaves the printer alone, and the zoom too.
};

// The old versions whose number does not tell their layout are read the old way only on request.
enum class Compat { kOff, kOn };

// What FindPaper does with the paper name of a continuous model.
enum class PaperNaming { kRename, kKeepName };

enum class WatermarkTarget { kScreen, kPrinter };
enum class SignaturePlace { kTop, kBottom };

// An index outside the model throws EListError. Every line's RowIndex is its index at all times.
class TpqModel {
 public:
  TpqModel(const TpqModel&) = delete;
  TpqModel& operator=(const TpqModel&) = delete;
  virtual ~TpqModel();

  PageSettings Page;
  PrintOptions Print;
  int ReportScale = 100;    // The viewer's zoom in percent.
  bool ClearOnLoad = true;  // Otherwise loading appends its lines.
  Text TemplateName;        // For windows to show; not stored.

  // Sets the zoom to 100 and applies ResetSettings. The lines stay.
  void Reset();

  bool IsContinuous() const { return Print.OnePage || Print.FenDanOnePage; }
  bool IsFenDan() const { return Print.FenDan == 1; }
  bool IsFenDanOnly() const { return IsFenDan() && !Print.SplitAndCount(); }
  int GetExpressionCount() const { return static_cast<int>(Print.Expressions.size()); }
  void SetExpressionCount(int count);
  const TExpressInfo& GetExpression(int index) const;
  void SetExpression(int index, TExpressInfo info);

  // Lines.
  const std::vector<std::unique_ptr<TpqLine>>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  TpqLine& GetLine(int index) const;
  TpqLine& LastLine() const { return GetLine(LineCount() - 1); }
  int IndexOfLine(const TpqLine* line) const;  // -1 when absent.
  TpqCell& GetCellAt(int lineIndex, int cellIndex) const;

  std::unique_ptr<TpqLine> NewLine();
  TpqLine& AddLine(std::unique_ptr<TpqLine> line);
  TpqLine& AddLine() { return AddLine(NewLine()); }
  TpqLine& InsertLine(int index, std::unique_ptr<TpqLine> line);
  // Both hand the line over, without its merge links; drop the result to free it.
  std::unique_ptr<TpqLine> DeleteLine(int index);
  std::unique_ptr<TpqLine> RemoveLine(TpqLine& line);
  void ClearLines();
  // Replaces the lines by those of `other`, merges and all, and leaves `other` without lines.
  void TakeLines(TpqModel& other);
  void DeleteEmptyLines();  // Those without cells.
  // An empty copy of the last line below it; in an empty model one cell between the margins.
  TpqLine& AppendLine();
  // An empty copy of `source` above it.
  TpqLine& InsertLineCopy(TpqLine& source);
  // Chooses A4 paper and adds a line of `count` cells for a page that is `width` wide.
  void InitTable(int count, int width);

  // Computes all heights and rectangles. Returns the area that has to be repainted because lines
  // moved or changed their size, at 100 % zoom; an empty one when none did.
  Rect Layout(Measure measure = Measure::kMergedCells);
  // The cell there, or the master that covers it; null when there is none.
  TpqCell* CellAtPoint(Point point) const;
  bool PtInPrintArea(Point point) const;
  int ScaledPageWidth() const;
  int ScaledPageHeight() const;

  // Merges cells of this model that form a rectangle and returns its master; otherwise returns null
  // and changes nothing. Of each line only the leftmost cell remains: THE OTHERS ARE FREED, so
  // forget them. A cell of a merged area stands for the whole area. The caller lays out afterwards.
  TpqCell* MergeCellList(const TpqCellList& cells);
  // The same for a host, whose columns are numbered as before any merge in their line. False,
  // changing nothing, for an invalid range and for one that is no rectangle. Lays out.
  bool MergeCellRange(int firstLine, int firstColumn, int lastLine, int lastColumn);
  // Makes the present columns the ones that MergeCellRange counts. New lines start that way.
  void ClearMergeMap();

  // Margins in millimetres; the setters set the pixels too.
  void SetLeftMargin(int millimetres);
  void SetTopMargin(int millimetres);
  void SetRightMargin(int millimetres);
  void SetBottomMargin(int millimetres);
  Rect GetMarginsMM() const;
  // Whether anything changed.
  bool SetMarginsMM(int left, int top, int right, int bottom);
  // Also resets the page to A4.
  void SetOrientation(TpqOrientation orientation);

  // Gives the page the size of the printer's paper; of its own paper when it is continuous.
  void FitPageToPrinter();
  // The paper's height, in 0.1 mm, or more where the lines reach beyond its bottom margin: a
  // correction in the preview can make a continuous bill longer than its paper was cut.
  int PaperHeightForLines() const;
  // Selects the model's printer, or the default one, and sets its paper.
  void ApplyToPrinter();
  // The id of the current printer's paper that has the model's paper name or else its size, failing
  // that of its last one. A continuous model becomes portrait.
  int FindPaper(PaperNaming naming = PaperNaming::kRename);

  // Stored form. A load ends with a layout; one that cannot read leaves the model as it was.
  void LoadFromStream(ByteView stream, PaperUse paper = PaperUse::kApplyToPrinter);
  void LoadFromFile(const Path& file, PaperUse paper = PaperUse::kApplyToPrinter);
  // `compat` stays in force for later loads.
  void LoadFromStreamCompat(ByteView stream, Compat compat);
  virtual Bytes SaveToStream() const;
  // Replaces the file atomically.
  void SaveToFile(const Path& file) const;

  // Draws the sheet, its margin marks and the cells that meet `clip` on a screen canvas, and the
  // watermark unless `mode` is kDesign. The canvas does the zooming; `clip` is in the window's
  // pixels, that is, zoomed by ReportScale.
  void PaintPage(canvas::Canvas& canvas, const Rect& clip, PaintMode mode);
  // Draws all cells and the watermark on paper.
  void PrintPage(canvas::Canvas& canvas);
  // The cells alone; the watermark's place depends on the paper that the printer takes.
  void PrintCells(canvas::Canvas& canvas);
  void DrawWatermark(canvas::Canvas& canvas, WatermarkTarget target) const;
  // Sets `text` as a watermark and gives its size; without a canvas, that between the margins.
  Size DrawTextInRect(canvas::Canvas* canvas, const Text& text) const;
  // On continuous paper, appends the watermark text as a line if it belongs at `place`.
  void AddSignatureLine(SignaturePlace place);

 protected:
  TpqModel();

  // Called before `line` leaves the model; with null before all do.
  virtual void ForgetLine(const TpqLine* /*line*/) {}

  Compat compat_ = Compat::kOff;

 private:
  void NumberLinesFrom(size_t first);
  void MeasureCells(Measure measure);

  std::vector<std::unique_ptr<TpqLine>> lines_;
};

}  // namespace pq::pqModel
