#pragma once

#include "platform/variant/interfaces.h"
#include "pq/pqReportIntf.h"

namespace pq::fuWriteData {

struct CellBorder {
  bool visible;
  int32_t width;
};

struct CellFormat {
  int32_t width;
  int32_t fontSize;
  CellBorder top;
  CellBorder left;
  CellBorder right;
  CellBorder bottom;
  bool wordWrap;
  int32_t numberFormat;
  int32_t horzAlign;
  int32_t vertAlign;
};

// A style that a page builds line by line. An operation returns false when there is nothing for it
// to act on, and lets the engine's failures pass.
//
// The unfinished style lives in an engine of its own. An engine that prints replaces its style with
// the stored one, which would free the lines and cells held here and lose the page's work.
class StyleBuilder {
 public:
  // Goes on with an unfinished style, under the new name, but not with one that was rejected.
  void CreateReport(const Text& name, int32_t orientation);
  bool AddLine(int32_t cellCount);
  bool AddCell(const Text& text, const CellFormat& format);
  // Does nothing for a line that it has added before.
  void EndLine();
  bool SetLineHeight(int32_t height);
  bool SetCellFont(const Text& name, int32_t size, bool bold, bool italic, bool underline,
                   bool strikeOut);
  bool MergeCell(int32_t firstLine, int32_t firstCell, int32_t lastLine, int32_t lastCell);
  bool SetReportMargin(int32_t top, int32_t left, int32_t right, int32_t bottom);
  // Stores the style, if there is one, and forgets it. False, keeping the style for another try,
  // when the engine could not store it and has told the user so.
  bool EndReport();

 private:
  Ref<IpqReport> engine_;
  // These three belong to the engine.
  IpqTemplateIntf* model_ = nullptr;
  IpqLineIntf* line_ = nullptr;
  IpqCellIntf* cell_ = nullptr;
  int32_t plannedCells_ = 0;
  int32_t addedCells_ = 0;
  bool isRejected_ = false;
};

}  // namespace pq::fuWriteData
