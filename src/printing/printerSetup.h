/*
 * Holds the choices of a print dialog as plain values behind the reporting interface, each with a
 * setter that stores and a getter that returns it. Nothing is checked or adjusted on the way in,
 * so whoever reads a value must cope with one out of range. There is no lock; another thread gets
 * its own object through CopyOf, which reads the source and so has to run on the source's thread.
 */
#pragma once

#include "platform/variant/interfaces.h"
#include "pq/pqReportIntf.h"

namespace pq::pqPrinters {

// Stores what it is given, without any test. For one thread only; made with MakeRef.
class TpqPrinterSetup final : public Counted<IpqPrinterSetup> {
 public:
  const char* GetPages() override { return pages_.Gbk().c_str(); }
  void SetPages(const char* pages) override { pages_ = FromHostText(pages); }
  int32_t GetPageSubset() override { return pageSubset_; }
  void SetPageSubset(int32_t value) override { pageSubset_ = value; }
  int32_t GetCopies() override { return copies_; }
  void SetCopies(int32_t value) override { copies_ = value; }
  bool GetCollate() override { return collate_; }
  void SetCollate(bool value) override { collate_ = value; }
  int32_t GetPrinterIndex() override { return printerIndex_; }
  void SetPrinterIndex(int32_t value) override { printerIndex_ = value; }
  int32_t GetScale() override { return scale_; }
  void SetScale(int32_t value) override { scale_ = value; }
  int32_t GetScalePaper() override { return scalePaper_; }
  void SetScalePaper(int32_t value) override { scalePaper_ = value; }
  int32_t GetScaleWidth() override { return scaleWidth_; }
  void SetScaleWidth(int32_t value) override { scaleWidth_ = value; }
  int32_t GetScaleHeight() override { return scaleHeight_; }
  void SetScaleHeight(int32_t value) override { scaleHeight_ = value; }
  int32_t GetOffsetTop() override { return offsetTop_; }
  void SetOffsetTop(int32_t value) override { offsetTop_ = value; }
  int32_t GetOffsetLeft() override { return offsetLeft_; }
  void SetOffsetLeft(int32_t value) override { offsetLeft_ = value; }

 private:
  Text pages_;
  int32_t pageSubset_ = 0;
  // One copy unless told otherwise, though 0 or a negative number is stored and returned as it
  // stands.
  int32_t copies_ = 1;
  bool collate_ = false;
  // Index 0 is kDefaultPrinterIndex, the list entry that stands for the system's default printer.
  int32_t printerIndex_ = 0;
  int32_t scale_ = 100;
  int32_t scalePaper_ = -1;
  int32_t scaleWidth_ = 0;
  int32_t scaleHeight_ = 0;
  int32_t offsetLeft_ = 0;
  int32_t offsetTop_ = 0;
};

// A new object with the same values, for another thread.
Ref<IpqPrinterSetup> CopyOf(IpqPrinterSetup& setup);

}  // namespace pq::pqPrinters
