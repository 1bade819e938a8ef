/*
 * Copies a print setup getter by getter through its interface, so the source may be of another
 * class than the TpqPrinterSetup it makes. A setting left out here would silently keep its default
 * in the copy.
 */
#include "printing/printerSetup.h"

namespace pq::pqPrinters {

Ref<IpqPrinterSetup> CopyOf(IpqPrinterSetup& setup) {
  auto copy = Ref<IpqPrinterSetup>::Adopt(new TpqPrinterSetup);
  copy->SetPages(setup.GetPages());
  copy->SetPageSubset(setup.GetPageSubset());
  copy->SetCopies(setup.GetCopies());
  copy->SetCollate(setup.GetCollate());
  copy->SetPrinterIndex(setup.GetPrinterIndex());
  copy->SetScale(setup.GetScale());
  copy->SetScalePaper(setup.GetScalePaper());
  copy->SetScaleWidth(setup.GetScaleWidth());
  copy->SetScaleHeight(setup.GetScaleHeight());
  copy->SetOffsetTop(setup.GetOffsetTop());
  copy->SetOffsetLeft(setup.GetOffsetLeft());
  return copy;
}

}  // namespace pq::pqPrinters
