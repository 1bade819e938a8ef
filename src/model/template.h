// A style: a model whose lines fall into bands.
#pragma once

#include "model/model.h"
#include "platform/variant/variant.h"

namespace pq {
class IpqLineIntf;
class IpqTemplateIntf;
}  // namespace pq

namespace pq::pqModel {

class TemplateAdapter;

class TpqTemplate final : public TpqModel {
 public:
  TpqTemplate();
  ~TpqTemplate() override;

  // Whatever a host has attached, cut to 255 bytes; not stored.
  const Text& GetExtraText() const { return extraText_; }
  void SetExtraText(const Text& text);

  // The bands are as SplitBands left them, less the lines that have left the model since.
  void SplitBands();
  const TpqLineList& HeaderLines() const { return headerLines_; }
  const TpqLineList& DetailLines() const { return detailLines_; }
  const TpqLineList& FooterLines() const { return footerLines_; }
  const TpqLineList& BackCoverLines() const { return backCoverLines_; }
  int HeaderLineCount() const { return static_cast<int>(headerLines_.size()); }
  int DetailLineCount() const { return static_cast<int>(detailLines_.size()); }
  int FooterLineCount() const { return static_cast<int>(footerLines_.size()); }
  int BackCoverLineCount() const { return static_cast<int>(backCoverLines_.size()); }
  bool HasBackCover() const { return !backCoverLines_.empty(); }
  // Only a band of two or more lines counts.
  bool DetailHasMergedCells() const { return detailHasMergedCells_; }

  // The host's views of the bands' lines. All throw for a line that the band does not have.
  IpqLineIntf* GetHeaderLineIntf(int index) const;
  IpqLineIntf* GetDetailLineIntf(int index) const;
  IpqLineIntf* GetFooterLineIntf(int index) const;
  IpqLineIntf* GetBackCoverLineIntf(int index) const;
  IpqLineIntf* GetLastHeaderLineIntf() const;
  IpqLineIntf* GetFirstDetailLineIntf() const;

  // Each divides the band's first cell that holds `cellText` into one cell per item of the array
  // `values`. A refusal changes nothing. The caller lays out afterwards.
  void ExpandHeaderCell(const Text& cellText, const Variant& values);
  void ExpandDetailCell(const Text& cellText, const Variant& values);
  void ExpandFooterCell(const Text& cellText, const Variant& values);

  // Tells the user of a back cover that holds detail data or is not at the end.
  void Validate() const;
  // Validates first, but saves in any case.
  Bytes SaveToStream() const override;
  // For a file that may be very old.
  void LoadFromFileCompat(const Path& file, PaperUse paper = PaperUse::kApplyToPrinter);

  // The host's view, which lives as long as the template.
  IpqTemplateIntf* Intf();

 private:
  void ForgetLine(const TpqLine* line) override;

  Text extraText_;
  TpqLineList headerLines_;
  TpqLineList detailLines_;
  TpqLineList footerLines_;
  TpqLineList backCoverLines_;
  bool detailHasMergedCells_ = false;
  std::unique_ptr<TemplateAdapter> adapter_;
};

}  // namespace pq::pqModel
