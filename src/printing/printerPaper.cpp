// The printer's paper: choosing it, measuring it and naming it in a job.
#include <cstdlib>

#include "printing/printer.h"

namespace pq::pqPrinters {
namespace {

// Between portrait and as oriented, either way.
Size Turned(Size size, bool landscape) { return landscape ? Size{size.height, size.width} : size; }

// A landscape page lies with its top along the paper's left edge.
spooler::Border Turned(const spooler::Border& border, bool landscape) {
  if (!landscape) return border;
  // A portrait border of left 10, top 20, right 30 and bottom 40 becomes left 40, top 10, right 20
  // and bottom 30.
  return {.left = border.bottom, .top = border.left, .right = border.top, .bottom = border.right};
}

// IndexOfPaper answers an unknown id with the last index, which is never one of the printer's own,
// so a default paper that the printer does not list gives A4.
Size DefaultPaperSize(const TpqPrinterInfo& info, const spooler::Capabilities& device) {
  constexpr Size kA4{2100, 2970};
  const int index = info.IndexOfPaper(device.defaultPaperId);
  return index < info.FirstCustomIndex() ? Size{info.PaperWidth(index), info.PaperHeight(index)}
                                         : kA4;
}

// Only the low 16 bits are compared, so the default bin's id with higher bits set asks for no
// particular bin either.
bool SelectsBin(int id) { return id > 0 && (id & 0xFFFF) != kDefaultBinId; }

// Each side may differ by up to 0.3 mm: 2103 by 2967 passes for 2100 by 2970, while 2104 does not.
// The subtraction is done in 64 bits because the sides come from callers and could overflow an
// int.
bool AboutEqual(Size a, Size b) {
  constexpr int kTolerance = 3;
  return std::abs(int64_t{a.width} - b.width) <= kTolerance &&
         std::abs(int64_t{a.height} - b.height) <= kTolerance;
}

}  // namespace

int TpqPrinter::PaperID() const {
  const std::lock_guard lock(mutex_);
  return paperId_;
}

int TpqPrinter::Bin() const {
  const std::lock_guard lock(mutex_);
  return bin_;
}

bool TpqPrinter::Landscape() const {
  const std::lock_guard lock(mutex_);
  return landscape_;
}

int TpqPrinter::PaperWidth() const { return PaperSize().width; }
int TpqPrinter::PaperHeight() const { return PaperSize().height; }

// As oriented. A side that the user-defined size lacks is that of the printer's default paper.
Size TpqPrinter::PaperSize() const {
  // Methods that already hold mutex_ call this one, as GetPageMetrics does, so the mutex has to be
  // recursive.
  const std::lock_guard lock(mutex_);
  const TpqPrinterInfo& info = PrinterInfo();
  const TPaperInfo paper = info.Paper(info.IndexOfPaper(paperId_));
  Size size{paper.Width, paper.Height};
  // With an A4 default paper, a user-defined 800 by 0 becomes 800 by 2970, and 2970 by 800 in
  // landscape. Without a device the zero stays, and GetPageMetrics refuses it.
  if (const spooler::Capabilities* const device = Device()) {
    if (size.width < 1) size.width = DefaultPaperSize(info, *device).width;
    if (size.height < 1) size.height = DefaultPaperSize(info, *device).height;
  }
  return Turned(size, landscape_);
}

// Null when there is no device or none of its papers fits. It reads paperId_ and landscape_
// without locking, so call it with mutex_ held, as GetOffsets does.
const spooler::Paper* TpqPrinter::DevicePaper() const {
  const spooler::Capabilities* const device = Device();
  if (!device) return nullptr;
  const TpqPrinterInfo& info = PrinterInfo();
  const bool isOwn = info.IndexOfPaper(paperId_) < info.FirstCustomIndex();
  // PaperSize is as oriented; turning it once more gives the portrait size that the device's
  // papers are listed in.
  const Size size = Turned(PaperSize(), landscape_);
  const auto paper = std::ranges::find_if(device->papers, [&](const spooler::Paper& own) {
    // A Chinese or user-defined paper is sought by size, since its id means nothing to the device.
    // A user-defined 2101 by 2969 thus gets the keyword and border of a listed 2100 by 2970.
    return isOwn ? own.id == paperId_ : AboutEqual(own.size, size);
  });
  return paper != device->papers.end() ? &*paper : nullptr;
}

void TpqPrinter::ReadCurrentPaper() {
  const std::lock_guard lock(mutex_);
  const spooler::Capabilities* const device = Device();
  // Once SetPageSetting has chosen a paper, the printer's defaults must not replace it.
  if (!device || paperWasSet_) return;
  paperId_ = device->defaultPaperId;
  bin_ = device->defaultBinId;
  landscape_ = device->defaultLandscape;
}

bool TpqPrinter::SamePaper(const PaperSetting& setting) const {
  const std::lock_guard lock(mutex_);
  if (setting.paperId != paperId_ || setting.landscape != landscape_) return false;
  // A setting that names no particular bin fits whichever bin is in use.
  if (SelectsBin(setting.bin) && setting.bin != bin_) return false;
  const Size asked{setting.width, setting.height};
  // A listed paper is the device's, whose size may be rounded. The user-defined size is what a job
  // gets as it stands, so a continuous sheet cut a little longer than the last must not keep its
  // length.
  if (IsUserSize()) return PaperSize() == asked;
  return AboutEqual(PaperSize(), asked);
}

void TpqPrinter::SetPageSetting(PaperSetting setting, Force force) {
  const std::lock_guard lock(mutex_);
  if (job_) throw Exception("正在打印，不能进行纸张设置！"_t);
  // This has to precede SamePaper, which compares ids and would take the placeholder for another
  // paper.
  if (setting.paperId == kUserPaperId) setting.paperId = PrinterInfo().LastPaperID();
  if (force == Force::kNo && SamePaper(setting)) return;

  paperId_ = setting.paperId;
  landscape_ = setting.landscape;
  // Zero or less keeps the bin chosen before.
  if (setting.bin > 0) bin_ = setting.bin;
  // The setting's size is as oriented, but the list holds portrait sizes: 2970 by 2100 in
  // landscape is stored as 2100 by 2970. paperId_ must be set by now, as ApplyUserSize drops the
  // size for a listed paper.
  ApplyUserSize(Turned(Size{setting.width, setting.height}, landscape_));
  // A new paper setting goes back to one side, and PrintsTwoSided prefers this entry to the
  // device's own default.
  options_[spooler::kSidesOption] = spooler::kOneSided;
  paperWasSet_ = true;
}

// An id that this printer does not know counts as the user-defined size too.
bool TpqPrinter::IsUserSize() const {
  const TpqPrinterInfo& info = PrinterInfo();
  return info.IndexOfPaper(paperId_) == info.PaperCount() - 1;
}

void TpqPrinter::ApplyUserSize(Size size) {
  if (!IsUserSize()) return;
  TpqPrinterInfo& info = PrinterInfo();
  const int index = info.PaperCount() - 1;
  info.SetPaperWidth(index, size.width);
  info.SetPaperHeight(index, size.height);
}

bool TpqPrinter::IsColor() const {
  const spooler::Capabilities* const device = Device();
  return device && device->color;
}

canvas::TextColors TpqPrinter::TextColorsOfJobs() const {
  return IsColor() ? canvas::TextColors::kAsGiven : canvas::TextColors::kMonochrome;
}

Point TpqPrinter::GetDPI() const {
  const std::lock_guard lock(mutex_);
  const spooler::Capabilities* const device = Device();
  if (!device) return {kScreenDpi, kScreenDpi};
  // The axes turn with the page: a device of 600 by 300 has 300 by 600 in landscape.
  return landscape_ ? Point{device->dpi.y, device->dpi.x} : device->dpi;
}

Rect TpqPrinter::GetOffsets() const {
  const std::lock_guard lock(mutex_);
  const spooler::Capabilities* const device = Device();
  if (!device) return {};
  const spooler::Paper* const paper = DevicePaper();
  // A size that the device does not list has the border it reports for custom papers.
  const spooler::Border border = Turned(paper ? paper->border : device->customBorder, landscape_);
  // Borders are in hundredths of a millimetre, hence the factor of 10: 423 at 600 dpi is 423 * 600
  // / 2540, rounded to 100 pixels.
  const auto pixels = [](int hundredths, int dpi) {
    return ScaleRounded(hundredths, dpi, kTenthMMPerInch * 10);
  };
  const Point dpi = GetDPI();
  return {pixels(border.left, dpi.x), pixels(border.top, dpi.y), pixels(border.right, dpi.x),
          pixels(border.bottom, dpi.y)};
}

PageMetrics TpqPrinter::GetPageMetrics() const {
  const std::lock_guard lock(mutex_);
  const Size paper = PaperSize();
  if (paper.width < 1 || paper.height < 1) {
    throw Exception("使用自定义纸张时必须安装打印机后才能预览或打印"_t);
  }
  // Without a device there are no device pixels, so only the paper's size is filled in.
  if (!Device()) return {.paper = paper};
  const Point dpi = GetDPI();
  const Rect offsets = GetOffsets();
  // A portrait sheet of 2100 by 2970 at 600 dpi measures 4961 by 7016 pixels.
  return {.physical = {ScaleRounded(paper.width, dpi.x, kTenthMMPerInch),
                       ScaleRounded(paper.height, dpi.y, kTenthMMPerInch)},
          .paper = paper,
          .offset = {offsets.left, offsets.top}};
}

bool TpqPrinter::PrintsTwoSided() const {
  const std::lock_guard lock(mutex_);
  const spooler::Capabilities* const device = Device();
  if (!device) return false;
  std::string sides;
  // An option chosen for the job outranks the device's default. With neither, sides stays empty
  // and counts as one-sided.
  if (const auto chosen = options_.find(spooler::kSidesOption); chosen != options_.end()) {
    sides = chosen->second;
  } else if (const auto option = std::ranges::find(device->options, spooler::kSidesOption,
                                                   &spooler::Option::keyword);
             option != device->options.end()) {
    sides = option->chosen;
  }
  return !sides.empty() && sides != spooler::kOneSided;
}

// Needs a printer with a device, whose bins it reads directly, and mutex_ held by the caller. A
// paper or bin that the device does not list leaves its keyword empty.
spooler::Ticket TpqPrinter::MakeTicket() const {
  const spooler::Paper* const paper = DevicePaper();
  const std::vector<spooler::Bin>& bins = Device()->bins;
  const auto bin = std::ranges::find(bins, bin_, &spooler::Bin::id);
  return {.title = title_,
          .paperSize = Turned(PaperSize(), landscape_),
          .paperKeyword = paper ? paper->keyword : "",
          .binKeyword = bin != bins.end() ? bin->keyword : "",
          .landscape = landscape_,
          .copies = std::max(copies_, 1),
          .options = options_};
}

}  // namespace pq::pqPrinters
