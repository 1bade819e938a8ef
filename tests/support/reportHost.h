// What a host does to get a bill printed, for the tests of the report and of the built library.
#pragma once

#include <string>
#include <vector>

#include "platform/files/path.h"
#include "platform/variant/interfaces.h"
#include "pq/pqReportIntf.h"

namespace pq::test {

// Stores the basic style "销售单", with two rows a page. A page reads "销售单 A1\n货1\n货2\n".
// Another template's style is the same, with `title` in place of the first "销售单".
void StoreBillStyle(IpqReport& report, const std::string& name = "销售单",
                    const std::string& title = "销售单");
// The JSON document of the bill `number`, with the rows 货1, 货2 and so on.
std::u16string BillJson(const std::string& number, int rows, const std::string& style = "销售单");
// Loads that bill and names its style.
void LoadBill(IpqReport& report, const std::string& number, int rows);

// A data packet of one text field and one row.
Bytes XmlPacket(const std::string& field, const std::string& value);

// Both point into their argument.
pqVariant WideText(const std::u16string& text);
pqVariant Packet(const Bytes& packet);

Ref<IpqPrinterSetup> SetupOf(IpqReport& report);
// UTF-8.
std::string LastError(IpqReport& report);
std::string LogText();

// The jobs of the folder printer, in order.
std::vector<Path> PrintedFiles();
// For each job, the texts of its pages.
using JobTexts = std::vector<std::vector<std::string>>;
JobTexts PrintedTexts();
// Prints `style` with the data loaded: the first page of the one job that this adds, or the error
// of the print.
std::string PrintedFirstPage(IpqReport& report, const Text& style);

// Returns with the next batch open.
void WaitForBatch(IpqReport& report);

}  // namespace pq::test
