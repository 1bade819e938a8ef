// A host in C++: builds a style through the model interfaces, hands over two data packets and
// prints. Plain literals are GBK here (see CMakeLists.txt); the XML packets are UTF-8.
#include <pq/exports.h>
#include <pq/pqReportIntf.h>

#include <cstdio>
#include <memory>
#include <string_view>

namespace {

constexpr std::u8string_view kMaster =
    u8R"(
<DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="单据编号" fieldtype="string" WIDTH="20"/>
</FIELDS></METADATA><ROWDATA><ROW 单据编号="SK-0001"/></ROWDATA></DATAPACKET>)";

// The field names are those that StoreStyle uses after its prefixes. The amounts add up to
// 1234.56.
constexpr std::u8string_view kDetail =
    u8R"(
<DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="项目" fieldtype="string" WIDTH="40"/>
  <FIELD attrname="金额" fieldtype="r8" SUBTYPE="Money"/>
</FIELDS></METADATA><ROWDATA>
  <ROW 项目="货款" 金额="1200.50"/><ROW 项目="运费" 金额="34.06"/>
</ROWDATA></DATAPACKET>)";

constexpr int kTwoDecimals = 2;
constexpr int kCentre = 1;
constexpr int kRight = 2;

// Copies at most as many bytes as the text can hold and drops the rest. The length counts bytes,
// not characters: "收款单" is 6 in GBK.
pq::ShortString Short(std::string_view gbk) {
  pq::ShortString text{};
  text.length = gbk.copy(text.bytes, sizeof text.bytes);
  return text;
}

// The variant points into `xml` and copies nothing, so the characters must outlive it. Both
// packets are constants that last as long as the program.
pqVariant Packet(std::u8string_view xml) {
  return {pqvBytes, 0, static_cast<uint32_t>(xml.size()), {.bytes = xml.data()}};
}

// Returns the cell, still owned by the model, so that callers can set more than text and width.
pq::IpqCellIntf* AddCell(pq::IpqLineIntf* line, std::string_view text, int width) {
  pq::IpqCellIntf* cell = line->AppendCell();
  cell->SetText(Short(text));
  cell->SetWidth(width);
  return cell;
}

// The widths, 400 and 200, repeat those of the heading, so the columns of all three lines meet at
// the same place.
void AddAmountLine(pq::IpqTemplateIntf* style, std::string_view caption, std::string_view amount) {
  pq::IpqLineIntf* line = style->AppendLine();
  AddCell(line, caption, 400);
  pq::IpqCellIntf* figure = AddCell(line, amount, 200);
  figure->SetNumberFormat(kTwoDecimals);
  figure->SetHorzAlign(kRight);
  line->SetHeight(26);
}

void StoreStyle(pq::IpqReport& report) {
  pq::IpqTemplateIntf* style = nullptr;
  report.NewTemplateModel(&style);
  style->SetExtraText(Short("收款单"));

  pq::IpqLineIntf* heading = style->AppendLine();
  pq::IpqCellIntf* title = AddCell(heading, "收款单", 400);
  title->SetFont(Short("黑体"), 16, true, false, false, false);
  title->SetHorzAlign(kCentre);
  // The name after "@" is a field of kMaster; those after "#" below are fields of kDetail.
  AddCell(heading, "@单据编号", 200);
  heading->SetHeight(40);
  AddAmountLine(style, "#项目", "#金额");
  AddAmountLine(style, "~金额", "^金额");
  report.SaveTemplateModel(style);
}

}  // namespace

// Being a function-level try, it destroys the locals before the handler runs, so the report is
// released before the message is written. Other exception types are not caught here.
int main() try {
  pq::IpqReport* created = nullptr;
  CreateReport(&created);
  const auto release = [](pq::IpqReport* report) { report->Release(); };
  // Hands the one reference from CreateReport to a deleter that calls Release, on every way out of
  // main.
  const std::unique_ptr<pq::IpqReport, decltype(release)> report(created);

  // The style is saved before its name is chosen, and both packets are set before printing starts.
  StoreStyle(*report);
  report->SetTemplateName(Short("收款单"));
  report->SetMasterData(Packet(kMaster));
  report->SetDetailData(Packet(kDetail));
  report->PrintWithoutDialog();
  std::printf("Printed %d page.\n", report->GetPrintedPageCount());
  // A negative result gives exit code 1, anything else 0.
  return report->GetResult() < 0;
} catch (const pq::Error& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
