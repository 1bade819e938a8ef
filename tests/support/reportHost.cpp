/*
 * Drives a report through the calls of a host: it stores a style, loads a bill as JSON, prints,
 * and reads the pages back from the PDF jobs. The steps depend on each other: LoadBill names the
 * style that StoreBillStyle saves by default, and PrintedFirstPage prints whatever data was loaded
 * before. The log and the jobs are looked up in the sandbox of the running test.
 */
#include "support/reportHost.h"

#include <thread>

#include "platform/files/files.h"
#include "support/pdf.h"
#include "support/sandbox.h"

namespace pq::test {

void StoreBillStyle(IpqReport& report, const std::string& name, const std::string& title) {
  IpqTemplateIntf* style = nullptr;
  report.NewTemplateModel(&style);
  style->SetExtraText(ToShortString(Text::FromUtf8(name)));
  style->SetFixLineCount(2);
  // The first line sets the title beside the bill number, the second shows the detail field.
  // BillJson supplies fields of these two names, so a change here needs the same change there.
  for (const TextList& texts :
       {TextList{Text::FromUtf8(title), "@单据编号"_t}, TextList{"#品名"_t}}) {
    IpqLineIntf* const line = style->AppendLine();
    for (const Text& text : texts) {
      IpqCellIntf* const cell = line->AppendCell();
      cell->SetWidth(300);
      cell->SetText(ToShortString(text));
    }
  }
  report.SaveTemplateModel(style);
}

// The number and the style go in unescaped, so they must hold no quotes or backslashes. Two rows
// give {"name":"货1"},{"name":"货2"}; zero rows give an empty itemList.
std::u16string BillJson(const std::string& number, int rows, const std::string& style) {
  std::string items;
  for (int row = 1; row <= rows; ++row) {
    items += (row > 1 ? R"(,{"name":"货)" : R"({"name":"货)") + std::to_string(row) + R"("})";
  }
  return Text::FromUtf8(R"({"reportName":")" + style +
                        R"(","masterFields":[{"name":"单据编号","value":")" + number +
                        R"("}],"detailFields":[{"name":"品名","dataField":"name"}],)"
                        R"("detailDataUrl":"inline","detailData":{"itemList":[)" +
                        items + "]}}")
      .ToUtf16();
}

void LoadBill(IpqReport& report, const std::string& number, int rows) {
  // The temporary string lives until the end of this statement, so the variant's pointer is good
  // during LoadData but not after it.
  report.LoadData(WideText(BillJson(number, rows)), 0, false);
  report.SetTemplateName(ToShortString("销售单"_t));
}

Bytes XmlPacket(const std::string& field, const std::string& value) {
  return R"(<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname=")" + field +
         R"(" fieldtype="string" WIDTH="40"/></FIELDS></METADATA><ROWDATA><ROW )" + field + "=\"" +
         value + R"("/></ROWDATA></DATAPACKET>)";
}

// The count is in UTF-16 units, not bytes, and leaves out the terminator.
pqVariant WideText(const std::u16string& text) {
  return {.type = pqvWideText,
          .count = static_cast<uint32_t>(text.size()),
          .value = {.text = text.data()}};
}

pqVariant Packet(const Bytes& packet) {
  return {.type = pqvBytes,
          .count = static_cast<uint32_t>(packet.size()),
          .value = {.bytes = packet.data()}};
}

Ref<IpqPrinterSetup> SetupOf(IpqReport& report) {
  IpqPrinterSetup* setup = nullptr;
  report.GetPrinterSetup(&setup);
  return Ref<IpqPrinterSetup>::Adopt(setup);
}

std::string LastError(IpqReport& report) {
  return FromHostText(report.GetLastErrorText()).ToUtf8();
}

std::string LogText() {
  const Path log = Installation() / "data/vorel.elf";
  return files::IsFile(log) ? Text::FromGbk(files::Read(log)).ToUtf8() : "";
}

std::vector<Path> PrintedFiles() {
  std::vector<Path> jobs;
  for (const Path& name : files::List(PrintFolder())) jobs.push_back(PrintFolder() / name);
  return jobs;
}

JobTexts PrintedTexts() {
  JobTexts jobs;
  for (const Path& job : PrintedFiles()) jobs.push_back(PdfPageTexts(job));
  return jobs;
}

std::string PrintedFirstPage(IpqReport& report, const Text& style) {
  // Earlier jobs stay in the folder, so they are counted first: with two there, only a total of
  // three makes the last one the new job.
  const size_t jobsBefore = PrintedFiles().size();
  report.SetTemplateName(ToShortString(style));
  report.Print();
  if (report.GetResult() < 0) return LastError(report);
  const JobTexts jobs = PrintedTexts();
  return jobs.size() == jobsBefore + 1 ? jobs.back().at(0) : "(no job)";
}

// Tries again every 50 ms, with no time limit of its own.
void WaitForBatch(IpqReport& report) {
  while (!report.BeginBatchPrint()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace pq::test
