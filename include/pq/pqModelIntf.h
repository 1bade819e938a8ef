// A style or a page, its lines and its cells, as a host sees them.
//
// These objects belong to the report that handed them out; AddRef and Release change no lifetime.
// They stay valid until that report is released or its style or pages are replaced. Failures are
// thrown as pq::Error. The number behind each method is its slot.
#pragma once

#include "pq/unknown.h"
#include "pq/variant.h"

namespace pq {

// One cell. Lengths are pixels at 96 dots per inch.
class IpqCellIntf : public IInterface {
 public:
  static constexpr Guid kId{
      0xED2580ED, 0xE11C, 0x4535, {0x9E, 0xE0, 0x86, 0x45, 0x23, 0xDD, 0x97, 0xB1}};

  virtual void* GetObject() = 0;                      // 3
  virtual void GetText(ShortString& text) = 0;        // 4
  virtual void SetText(const ShortString& text) = 0;  // 5
  virtual bool GetWordWrap() = 0;                     // 6
  virtual void SetWordWrap(bool value) = 0;           // 7
  // Points. The setter also selects 宋体 without bold, italic or lines.
  virtual int32_t GetFontSize() = 0;            // 8
  virtual void SetFontSize(int32_t value) = 0;  // 9
  // At least 10; 65536 means the whole printable width.
  virtual int32_t GetWidth() = 0;                      // 10
  virtual void SetWidth(int32_t value) = 0;            // 11
  virtual bool GetLeftLineVisible() = 0;               // 12
  virtual void SetLeftLineVisible(bool value) = 0;     // 13
  virtual int32_t GetLeftLineWidth() = 0;              // 14
  virtual void SetLeftLineWidth(int32_t value) = 0;    // 15
  virtual bool GetRightLineVisible() = 0;              // 16
  virtual void SetRightLineVisible(bool value) = 0;    // 17
  virtual int32_t GetRightLineWidth() = 0;             // 18
  virtual void SetRightLineWidth(int32_t value) = 0;   // 19
  virtual bool GetTopLineVisible() = 0;                // 20
  virtual void SetTopLineVisible(bool value) = 0;      // 21
  virtual int32_t GetTopLineWidth() = 0;               // 22
  virtual void SetTopLineWidth(int32_t value) = 0;     // 23
  virtual bool GetBottomLineVisible() = 0;             // 24
  virtual void SetBottomLineVisible(bool value) = 0;   // 25
  virtual int32_t GetBottomLineWidth() = 0;            // 26
  virtual void SetBottomLineWidth(int32_t value) = 0;  // 27
  // 0 or more: decimals; -1 none; -2 money in capitals; -3 capital numerals; -4 Chinese date.
  virtual int32_t GetNumberFormat() = 0;            // 28
  virtual void SetNumberFormat(int32_t value) = 0;  // 29
  // 0 left, 1 centre, 2 right.
  virtual int32_t GetHorzAlign() = 0;            // 30
  virtual void SetHorzAlign(int32_t value) = 0;  // 31
  // 0 top, 1 centre, 2 bottom.
  virtual int32_t GetVertAlign() = 0;                     // 32
  virtual void SetVertAlign(int32_t value) = 0;           // 33
  virtual void GetFontName(ShortString& name) = 0;        // 34
  virtual void SetFontName(const ShortString& name) = 0;  // 35
  virtual void SetFont(const ShortString& name, int32_t size, bool bold, bool italic,
                       bool underline, bool strikeOut) = 0;  // 36
  virtual void NoOp(int32_t, int32_t, int32_t) = 0;          // 37

 protected:
  ~IpqCellIntf() = default;
};

// One line of cells.
class IpqLineIntf : public IInterface {
 public:
  static constexpr Guid kId{
      0xBD9F5BB6, 0x2826, 0x4C55, {0x99, 0x39, 0x99, 0x7A, 0x38, 0xB6, 0xAC, 0xC6}};

  virtual void* GetObject() = 0;                    // 3
  virtual int32_t GetWidth() = 0;                   // 4
  virtual int32_t GetHeight() = 0;                  // 5
  virtual void SetHeight(int32_t value) = 0;        // 6
  virtual int32_t GetCellCount() = 0;               // 7
  virtual IpqCellIntf* GetCell(int32_t index) = 0;  // 8
  // A cell that is not part of the line until it is given to AddCell.
  virtual IpqCellIntf* NewCell() = 0;           // 9
  virtual void AddCell(IpqCellIntf* cell) = 0;  // 10
  virtual IpqCellIntf* AppendCell() = 0;        // 11
  virtual void ClearCells() = 0;                // 12

 protected:
  ~IpqLineIntf() = default;
};

// A page with its lines. The page size is in pixels, the margins in millimetres.
class IpqModelIntf : public IInterface {
 public:
  static constexpr Guid kId{
      0x792D66D9, 0x94E7, 0x465F, {0xBB, 0x0B, 0xA9, 0x36, 0xA7, 0x0D, 0x85, 0x6F}};

  virtual void* GetObject() = 0;  // 3
  // 0 portrait, otherwise landscape. The setter also resets the page to A4.
  virtual int32_t GetOrientation() = 0;             // 4
  virtual void SetOrientation(int32_t value) = 0;   // 5
  virtual int32_t GetPageWidth() = 0;               // 6
  virtual int32_t GetPageHeight() = 0;              // 7
  virtual int32_t GetLeftMargin() = 0;              // 8
  virtual void SetLeftMargin(int32_t value) = 0;    // 9
  virtual int32_t GetRightMargin() = 0;             // 10
  virtual void SetRightMargin(int32_t value) = 0;   // 11
  virtual int32_t GetTopMargin() = 0;               // 12
  virtual void SetTopMargin(int32_t value) = 0;     // 13
  virtual int32_t GetBottomMargin() = 0;            // 14
  virtual void SetBottomMargin(int32_t value) = 0;  // 15
  virtual int32_t GetLineCount() = 0;               // 16
  virtual IpqLineIntf* GetLine(int32_t index) = 0;  // 17
  // A line that is not part of the page until it is given to AddLine.
  virtual IpqLineIntf* NewLine() = 0;           // 18
  virtual void AddLine(IpqLineIntf* line) = 0;  // 19
  virtual IpqLineIntf* AppendLine() = 0;        // 20
  // Columns are numbered as they were before any merge. False for an invalid range.
  virtual bool MergeCells(int32_t firstLine, int32_t firstColumn, int32_t lastLine,
                          int32_t lastColumn) = 0;  // 21
  // Data rows per page.
  virtual int32_t GetFixLineCount() = 0;            // 22
  virtual void SetFixLineCount(int32_t value) = 0;  // 23

 protected:
  ~IpqModelIntf() = default;
};

// A style, divided into header, detail, footer and back-cover bands.
class IpqTemplateIntf : public IpqModelIntf {
 public:
  static constexpr Guid kId{
      0x108F88F1, 0xE8BB, 0x46F5, {0xB0, 0x5B, 0x3F, 0x88, 0xE5, 0x5A, 0x61, 0x59}};

  // The template name under which IpqReport::SaveTemplateModel stores the style.
  virtual void GetExtraText(ShortString& text) = 0;          // 24
  virtual void SetExtraText(const ShortString& text) = 0;    // 25
  virtual IpqLineIntf* GetHeaderLine(int32_t index) = 0;     // 26
  virtual IpqLineIntf* GetDetailLine(int32_t index) = 0;     // 27
  virtual IpqLineIntf* GetFooterLine(int32_t index) = 0;     // 28
  virtual IpqLineIntf* GetBackCoverLine(int32_t index) = 0;  // 29
  virtual IpqLineIntf* GetLastHeaderLine() = 0;              // 30
  virtual IpqLineIntf* GetFirstDetailLine() = 0;             // 31
  virtual int32_t GetHeaderLineCount() = 0;                  // 32
  virtual int32_t GetDetailLineCount() = 0;                  // 33
  virtual int32_t GetFooterLineCount() = 0;                  // 34
  virtual int32_t GetBackCoverLineCount() = 0;               // 35
  // Each divides the band's cell that holds `cellText` into one cell per item of the array.
  virtual void ExpandHeaderCell(const ShortString& cellText, pqVariant values) = 0;  // 36
  virtual void ExpandDetailCell(const ShortString& cellText, pqVariant values) = 0;  // 37
  virtual void ExpandFooterCell(const ShortString& cellText, pqVariant values) = 0;  // 38

 protected:
  ~IpqTemplateIntf() = default;
};

// The page that a host is building itself.
class IpqContentIntf : public IpqModelIntf {
 public:
  static constexpr Guid kId{
      0x6FDB9F42, 0x9846, 0x4E56, {0x9F, 0x8E, 0xA6, 0x4F, 0x6F, 0x52, 0xBC, 0xD6}};

 protected:
  ~IpqContentIntf() = default;
};

}  // namespace pq
