/*
 * Feeds the report engine with a bill, either from the data files or from packets that a page
 * hands over. Callers reach the engine through GetReport, which first reads as much of the files
 * as they need, guided by reloadPending_ and detailLoaded_. header_ is the panel's own copy of the
 * file's header, and SetCompanyData refuses to work while it is empty.
 */
#include "activex/panel/panelReport.h"

#include "activex/billFiles.h"
#include "activex/billHeader.h"
#include "activex/cellExpand.h"
#include "activex/engineLoader.h"
#include "foundation/vlUtils.h"
#include "platform/table/packet.h"

namespace pq::fuOCXReport {

// A pending reload brings in the header whatever is asked for, but rows wait until they are
// needed. After ReloadLater, a call with kEngine reads the header alone, and a later one with
// kRows adds the rows.
IpqReport& PanelReport::GetReport(Needs needs) {
  if (!engine_) engine_ = pqReportIntf::NewEngine();
  cellExpand::CellExpand().AttachTo(*engine_);
  if (needs == Needs::kWholeBill || reloadPending_) LoadHeader();
  if (needs != Needs::kEngine && !detailLoaded_) {
    billFiles::GiveRows(*engine_);
    detailLoaded_ = true;
  }
  return *engine_;
}

void PanelReport::ReloadLater() {
  reloadPending_ = true;
  detailLoaded_ = false;
}

void PanelReport::LoadHeader() {
  header_ = billFiles::GiveHeader(*engine_);
  const std::optional<int32_t> number = billHeader::StyleNumber(header_);
  if (!number) {
    header_ = {};  // So the panel knows that it has no bill.
    throw Exception("数据不完整导致Pressel无法正常使用"_t);
  }
  // A style number of -1 is looked up by name, while 0 and 7 are looked up by number.
  const billHeader::TemplateChoice choice =
      *number < 0 ? billHeader::TemplateByName(header_)
                  : billHeader::TemplateByNumber(*engine_, header_, *number);
  if (!choice.complaint.IsEmpty()) vlUtils::ShowError(choice.complaint);
  // Number 0 keeps the template name that is already in use and hands it to the engine again.
  if (*number != 0) templateName_ = choice.name;
  engine_->SetTemplateName(ToShortString(templateName_));
  // Reached only when nothing above has thrown, so a reload that fails stays pending and the next
  // GetReport tries again.
  reloadPending_ = false;
  isBillOfPackets_ = false;
}

void PanelReport::RequireWholeBill() const {
  if (!isBillOfPackets_) billHeader::RequireWholeBill();
}

int32_t PanelReport::SetBill(const pqVariant& masterData, const pqVariant& detailData,
                             const Text& templateName) {
  // This carries out a pending header reload before the packets are set. Left for later, it would
  // clear isBillOfPackets_ and could replace the template name given here.
  IpqReport& report = GetReport();
  report.SetMasterData(masterData);
  report.SetDetailData(detailData);
  detailLoaded_ = true;  // The rows of some earlier bill's file must not take their place.
  isBillOfPackets_ = true;
  templateName_ = templateName;
  report.SetTemplateName(ToShortString(templateName_));
  return report.GetResult();
}

CompanyResult PanelReport::SetCompanyData(const pqVariant& values) {
  const Variant copy = Variant::CopyOf(values);
  const Text* text = copy.As<Text>();
  if (text == nullptr) return CompanyResult::kNoText;
  if (header_.RowCount() == 0) return CompanyResult::kNoBill;
  const TextList items = text->Split('~');
  const std::vector<table::Field> fields = billHeader::CompanyFields();
  // Values go to the fields in order, so a shorter list leaves the later fields as they are.
  if (items.empty() || items.size() > fields.size()) return CompanyResult::kBadItemCount;

  IpqReport& report = GetReport();
  // The header of this page's bill, which another page may have replaced in the files.
  billFiles::Bill bill = billFiles::SavedBill();
  // The file may have gone, or hold what no writer wrote, since the panel read it.
  if (bill.header.RowCount() == 0 || !billHeader::StyleNumber(bill.header)) {
    header_ = {};
    return CompanyResult::kNoBill;
  }
  for (size_t index = 0; index < items.size(); ++index) {
    billHeader::SetWhole(bill.header, 0, billHeader::FieldNamed(bill.header, fields[index].name),
                         items[index]);
  }
  // Saved before header_ takes the new values, so the panel keeps its earlier header if saving
  // throws.
  billFiles::Save(bill);
  header_ = std::move(bill.header);
  report.SetMasterData(LentVariant(Variant::Blob{table::ToPacket(header_)}).View());
  return CompanyResult::kStored;
}

}  // namespace pq::fuOCXReport
