// The host's views of a model, its lines and its cells. Each belongs to the object that it shows.
#pragma once

#include "model/content.h"
#include "model/template.h"
#include "platform/variant/interfaces.h"
#include "pq/pqModelIntf.h"

namespace pq::pqModel {

class CellAdapter final : public Uncounted<IpqCellIntf> {
 public:
  explicit CellAdapter(TpqCell& cell) : cell_(cell) {}

  void* GetObject() override { return &cell_; }
  void GetText(ShortString& text) override { text = ToShortString(cell_.GetText()); }
  void SetText(const ShortString& text) override { cell_.SetText(FromShortString(text)); }
  bool GetWordWrap() override { return cell_.WordWrap(); }
  void SetWordWrap(bool value) override { cell_.SetWordWrap(value); }
  int32_t GetFontSize() override { return cell_.GetFontSize(); }
  void SetFontSize(int32_t value) override { cell_.SetFontSize(value); }
  int32_t GetWidth() override { return cell_.Width(); }
  void SetWidth(int32_t value) override { cell_.SetWidth(value); }

  bool GetLeftLineVisible() override { return cell_.Border(Side::kLeft).visible; }
  void SetLeftLineVisible(bool value) override { cell_.SetBorderVisible(Side::kLeft, value); }
  int32_t GetLeftLineWidth() override { return cell_.Border(Side::kLeft).width; }
  void SetLeftLineWidth(int32_t value) override { cell_.SetBorderWidth(Side::kLeft, value); }
  bool GetRightLineVisible() override { return cell_.Border(Side::kRight).visible; }
  void SetRightLineVisible(bool value) override { cell_.SetBorderVisible(Side::kRight, value); }
  int32_t GetRightLineWidth() override { return cell_.Border(Side::kRight).width; }
  void SetRightLineWidth(int32_t value) override { cell_.SetBorderWidth(Side::kRight, value); }
  bool GetTopLineVisible() override { return cell_.Border(Side::kTop).visible; }
  void SetTopLineVisible(bool value) override { cell_.SetBorderVisible(Side::kTop, value); }
  int32_t GetTopLineWidth() override { return cell_.Border(Side::kTop).width; }
  void SetTopLineWidth(int32_t value) override { cell_.SetBorderWidth(Side::kTop, value); }
  bool GetBottomLineVisible() override { return cell_.Border(Side::kBottom).visible; }
  void SetBottomLineVisible(bool value) override { cell_.SetBorderVisible(Side::kBottom, value); }
  int32_t GetBottomLineWidth() override { return cell_.Border(Side::kBottom).width; }
  void SetBottomLineWidth(int32_t value) override { cell_.SetBorderWidth(Side::kBottom, value); }

  int32_t GetNumberFormat() override { return cell_.NumberFormat(); }
  void SetNumberFormat(int32_t value) override { cell_.SetNumberFormat(value); }
  int32_t GetHorzAlign() override { return static_cast<int32_t>(cell_.GetHorzAlign()); }
  void SetHorzAlign(int32_t value) override { cell_.SetHorzAlign(static_cast<HorzAlign>(value)); }
  int32_t GetVertAlign() override { return static_cast<int32_t>(cell_.GetVertAlign()); }
  void SetVertAlign(int32_t value) override { cell_.SetVertAlign(static_cast<VertAlign>(value)); }
  void GetFontName(ShortString& name) override { name = ToShortString(cell_.GetFontName()); }
  void SetFontName(const ShortString& name) override { cell_.SetFontName(FromShortString(name)); }
  void SetFont(const ShortString& name, int32_t size, bool bold, bool italic, bool underline,
               bool strikeOut) override;
  void NoOp(int32_t, int32_t, int32_t) override {}

 private:
  TpqCell& cell_;
};

class LineAdapter final : public Uncounted<IpqLineIntf> {
 public:
  explicit LineAdapter(TpqLine& line) : line_(line) {}

  void* GetObject() override { return &line_; }
  int32_t GetWidth() override { return line_.GetWidth(); }
  int32_t GetHeight() override { return line_.GetHeight(); }
  void SetHeight(int32_t value) override { line_.SetHeight(value); }
  int32_t GetCellCount() override { return line_.CellCount(); }
  IpqCellIntf* GetCell(int32_t index) override { return line_.GetCell(index).Intf(); }
  IpqCellIntf* NewCell() override { return loose_.emplace_back(line_.NewCell())->Intf(); }
  void AddCell(IpqCellIntf* cell) override;
  IpqCellIntf* AppendCell() override { return line_.AddCell().Intf(); }
  void ClearCells() override { line_.ClearCells(); }

 private:
  TpqLine& line_;
  // Handed out by NewCell and not added yet.
  std::vector<std::unique_ptr<TpqCell>> loose_;
};

// The part that styles and pages share.
template <class Interface, class Model>
class ModelAdapter : public Uncounted<Interface, IpqModelIntf> {
 public:
  explicit ModelAdapter(Model& model) : model_(model) {}

  void* GetObject() override { return &model_; }
  int32_t GetOrientation() override { return static_cast<int32_t>(model_.Page.Orientation); }
  void SetOrientation(int32_t value) override {
    model_.SetOrientation(static_cast<TpqOrientation>(value));
  }
  int32_t GetPageWidth() override { return model_.Page.PageWidth; }
  int32_t GetPageHeight() override { return model_.Page.PageHeight; }
  int32_t GetLeftMargin() override { return model_.Page.LeftMarginMM; }
  void SetLeftMargin(int32_t value) override { model_.SetLeftMargin(value); }
  int32_t GetRightMargin() override { return model_.Page.RightMarginMM; }
  void SetRightMargin(int32_t value) override { model_.SetRightMargin(value); }
  int32_t GetTopMargin() override { return model_.Page.TopMarginMM; }
  void SetTopMargin(int32_t value) override { model_.SetTopMargin(value); }
  int32_t GetBottomMargin() override { return model_.Page.BottomMarginMM; }
  void SetBottomMargin(int32_t value) override { model_.SetBottomMargin(value); }
  int32_t GetLineCount() override { return model_.LineCount(); }
  IpqLineIntf* GetLine(int32_t index) override { return model_.GetLine(index).Intf(); }
  IpqLineIntf* NewLine() override { return loose_.emplace_back(model_.NewLine())->Intf(); }
  void AddLine(IpqLineIntf* line) override;
  IpqLineIntf* AppendLine() override { return model_.AddLine().Intf(); }
  bool MergeCells(int32_t firstLine, int32_t firstColumn, int32_t lastLine,
                  int32_t lastColumn) override {
    return model_.MergeCellRange(firstLine, firstColumn, lastLine, lastColumn);
  }
  int32_t GetFixLineCount() override { return model_.Print.FixLineCount; }
  void SetFixLineCount(int32_t value) override { model_.Print.FixLineCount = value; }

 protected:
  ~ModelAdapter() = default;

  Model& model_;

 private:
  // Handed out by NewLine and not added yet. They outlast a change of page.
  std::vector<std::unique_ptr<TpqLine>> loose_;
};

extern template class ModelAdapter<IpqTemplateIntf, TpqTemplate>;
extern template class ModelAdapter<IpqContentIntf, TpqContent>;

class TemplateAdapter final : public ModelAdapter<IpqTemplateIntf, TpqTemplate> {
 public:
  using ModelAdapter::ModelAdapter;

  void GetExtraText(ShortString& text) override { text = ToShortString(model_.GetExtraText()); }
  void SetExtraText(const ShortString& text) override {
    model_.SetExtraText(FromShortString(text));
  }
  IpqLineIntf* GetHeaderLine(int32_t index) override { return model_.GetHeaderLineIntf(index); }
  IpqLineIntf* GetDetailLine(int32_t index) override { return model_.GetDetailLineIntf(index); }
  IpqLineIntf* GetFooterLine(int32_t index) override { return model_.GetFooterLineIntf(index); }
  IpqLineIntf* GetBackCoverLine(int32_t index) override {
    return model_.GetBackCoverLineIntf(index);
  }
  IpqLineIntf* GetLastHeaderLine() override { return model_.GetLastHeaderLineIntf(); }
  IpqLineIntf* GetFirstDetailLine() override { return model_.GetFirstDetailLineIntf(); }
  int32_t GetHeaderLineCount() override { return model_.HeaderLineCount(); }
  int32_t GetDetailLineCount() override { return model_.DetailLineCount(); }
  int32_t GetFooterLineCount() override { return model_.FooterLineCount(); }
  int32_t GetBackCoverLineCount() override { return model_.BackCoverLineCount(); }
  void ExpandHeaderCell(const ShortString& cellText, pqVariant values) override;
  void ExpandDetailCell(const ShortString& cellText, pqVariant values) override;
  void ExpandFooterCell(const ShortString& cellText, pqVariant values) override;
};

class ContentAdapter final : public ModelAdapter<IpqContentIntf, TpqContent> {
 public:
  using ModelAdapter::ModelAdapter;
};

}  // namespace pq::pqModel
