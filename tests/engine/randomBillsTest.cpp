// What must hold for every number of rows and every combination of options that can be chosen.
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <sstream>

#include "base/pqUtils.h"
#include "engine/testReport.h"
#include "platform/files/files.h"
#include "platform/text/numbers.h"
#include "support/pdf.h"
#include "support/reportHost.h"

namespace pq::test {
namespace {

enum class Bills { kPlain, kSplit, kVouchers };

// What one bill must show, in the order of the print.
struct ExpectedBill {
  std::string header;
  Strings rows;
  int64_t grandTotal = 0;
  int64_t ownTotal = 0;  // Of its own rows.
};

struct DetailRow {
  std::string group;
  std::string name;  // Empty for a row without values.
  int64_t cents = 0;
};

class RandomBill {
 public:
  // With up to 25 detail rows, or exactly `rowCount`.
  explicit RandomBill(unsigned seed, int rowCount = 0)
      : random_(seed), more_(~seed), rowCount_(rowCount) {
    ChooseOptions();
    ChooseData();
    report_.Template().Layout();
  }

  void Check() {
    if (LeavesNoRoom()) return ExpectRefusal();
    const int pageCount = static_cast<int>(report_.Pages().size());
    Strings rows;
    std::vector<int> endedBills;
    std::vector<int> grandTotals(expected_.size());
    int bill = -1;
    for (int page = 1; page <= pageCount; ++page) {
      SCOPED_TRACE(page);
      int64_t sinceFooter = 0;
      for (const Strings& line : PageTexts(report_.Content(), page)) {
        if (line[0].starts_with("B") || line[0].starts_with("V")) {
          const std::string header = line[0] + "|" + line[1];
          if (bill < 0 || header != expected_[bill].header) ++bill;
          ASSERT_LT(bill, std::ssize(expected_));
          EXPECT_EQ(header, expected_[bill].header);
        } else if (line[0].starts_with("r")) {
          EXPECT_TRUE(endedBills.empty() || endedBills.back() != bill)
              << line[0] << " after the end";
          rows.push_back(line[0]);
          sinceFooter += Cents(line[1]);
        } else if (line[0] == "小计") {
          EXPECT_EQ(Cents(line[1]), std::exchange(sinceFooter, 0));
          EXPECT_EQ(line[2], Format("第%d/%d页"_t, page, pageCount).ToUtf8());
        } else if (line[0] == "总计" && !line[1].empty()) {  // Its caption may stay without it.
          ASSERT_GE(bill, 0);
          ++grandTotals[bill];
          EXPECT_EQ(Cents(line[1]), expected_[bill].grandTotal);
        } else if (line[0] == "封底") {
          ASSERT_GE(bill, 0);
          endedBills.push_back(bill);
          EXPECT_EQ(Cents(line[1]), expected_[bill].grandTotal);
          EXPECT_EQ(Cents(line[2]), expected_[bill].ownTotal);
        }
      }
      EXPECT_EQ(sinceFooter, 0) << "rows without their subtotal";
      if (!report_.Template().IsContinuous() && !HoldsTheLeastThatAPageCan()) {
        EXPECT_LE(report_.Content().ContentHeight(), report_.Template().Page.PageHeight);
      }
    }
    EXPECT_EQ(rows, ExpectedRows());
    EXPECT_EQ(endedBills, EndedBills());
    if (!Options().ShowAllTotal) {
      std::vector<int> once(expected_.size());
      for (const int ended : endedBills) once[ended] = 1;
      EXPECT_EQ(grandTotals, once) << "grand totals of each bill";
    }
    EXPECT_EQ(bill, std::ssize(expected_) - 1);
  }

  bool LeavesNoRoom() {
    const pqModel::PageSettings& page = report_.Template().Page;
    return !report_.Template().IsContinuous() &&
           page.TopMarginMM + page.BottomMarginMM >= page.PaperHeight / 10;
  }

  // Margins that meet leave no room for any row, and so no page is laid out.
  void ExpectRefusal() {
    try {
      report_.Pages();
      ADD_FAILURE() << "printed with no room between the margins";
    } catch (const Exception& error) {
      EXPECT_THAT(error.Message().ToUtf8(), testing::StartsWith("页边距之间没有可打印的区域"));
    }
  }

  // Whether the page that the content holds has one table of at most one row, or one line of a back
  // cover alone: what a page must take even where it has no room for it.
  bool HoldsTheLeastThatAPageCan() {
    int tables = 0;
    int rows = 0;
    int backCoverLines = 0;
    for (const auto& line : report_.Content().Lines()) {
      const Text& first = line->GetCell(0).GetText();
      tables += first == "小计"_t;
      backCoverLines += first == "封底"_t;
      rows += line->Kind == pqModel::TpqLineKind::kDetail;
    }
    return (tables == 1 && rows <= 1 && backCoverLines == 0) ||
           (tables == 0 && backCoverLines == 1);
  }

  // Prints each page as it is generated, and then all from the store, which generates them again.
  // The two must be alike to the byte, but where a watermark is painted over cells that another
  // thread gathered: then each page must read and look alike.
  // Returns the number of pages.
  int CheckPrinting() {
    report_.ShowPrintDialog = false;
    report_.SaveStyle(0, "单据"_t);
    report_.DoPrint();
    const int printed = report_.PagesPrinted;
    int pagesInFiles = 0;
    for (const Path& job : PrintedFiles())
      pagesInFiles += static_cast<int>(PdfPageSizes(job).size());
    EXPECT_EQ(pagesInFiles, printed);
    const std::vector<std::string> whileGenerated = TakePrintedFiles();
    report_.PrintPages();
    EXPECT_EQ(report_.TotalPages(), printed);
    EXPECT_EQ(report_.Content().StoredPageCount(), printed);
    EXPECT_TRUE(whileGenerated == TakePrintedFiles()) << "the two prints differ";
    return printed;
  }

  static std::vector<std::string> TakePrintedFiles() {
    std::vector<std::string> jobs;
    for (const Path& job : PrintedFiles()) {
      jobs.push_back(pqUtils::HasWatermark() ? Looks(job) : WithoutDates(job));
      files::Current().Remove(job);
    }
    return jobs;
  }

  // The text and the pixels of each page.
  static std::string Looks(const Path& pdf) {
    std::string looks;
    const std::vector<std::string> texts = PdfPageTexts(pdf);
    for (size_t page = 1; page <= texts.size(); ++page) {
      looks += texts[page - 1] + RenderPdfPage(pdf, static_cast<int>(page), 48).pixels;
    }
    return looks;
  }

  // A PDF without the lines that tell when it was made.
  static std::string WithoutDates(const Path& pdf) {
    std::istringstream lines(files::Current().Read(pdf));
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
      if (line.find("CreationDate") == std::string::npos && !line.starts_with("/ID"))
        kept += line + '\n';
    }
    return kept;
  }

  static int64_t Cents(const std::string& text) {
    return std::llround(ToFloat(Text::FromUtf8(text)) * 100);
  }

  int Upto(int most) { return static_cast<int>(random_() % (most + 1)); }
  bool OneIn(int cases) { return Upto(cases - 1) == 0; }
  // From a stream of its own, so that the choices above stay those of each seed.
  bool AlsoOneIn(int cases) { return more_() % cases == 0; }
  pqModel::PrintOptions& Options() { return report_.Template().Print; }

  void ChooseOptions() {
    pqModel::TpqTemplate& style = report_.Template();
    pqModel::PrintOptions& options = Options();
    MakeBackCover(style);
    bills_ = static_cast<Bills>(Upto(2));
    style.SetTopMargin(Upto(40));
    style.SetBottomMargin(Upto(40));
    ChooseHeights(style);
    // A style that a host builds has 30.
    options.FixLineCount = OneIn(4) ? 30 : 1 + Upto(6);
    options.NewTable = OneIn(2);
    options.ShowAllTotal = OneIn(2);
    options.SetRemoveEmptyLines(OneIn(2));
    if (OneIn(3)) FitRowsToPage(style, 4 + Upto(6));
    // Vouchers are split once it is known that there are several.
    splits_ = bills_ == Bills::kSplit || (bills_ == Bills::kVouchers && AlsoOneIn(2));
    if (bills_ == Bills::kSplit) {
      SplitBy(style, "组");
      options.FenDanOnePage = OneIn(3);
    }
    if (AlsoOneIn(3)) {
      options.SetDetailSort(true);
      options.DetailSortFields = "金额<升序>"_t;
    }
    // Continuous paper takes several sheets for groups, and for rows from the page height.
    if (options.AutoCalLineCount || style.IsFenDan()) options.OnePage = AlsoOneIn(5);
    if (options.AutoCalLineCount) return;
    options.FixRow = !style.IsContinuous() && OneIn(2);
    options.TablePerPage = style.IsFenDan() ? 1 : 1 + Upto(2);
  }

  // Rows of any height that a host may set, rows whose font is taller than their line, and margins
  // that leave the paper little room or none.
  void ChooseHeights(pqModel::TpqTemplate& style) {
    pqModel::TpqLine& detail = style.GetLine(1);
    if (OneIn(3)) {
      const int points = OneIn(2) ? 30 : 48;
      for (const auto& cell : detail.Cells()) cell->SetFontSize(points);
      detail.SetHeight(24);
    } else if (OneIn(3)) {
      for (const auto& line : style.Lines()) line->SetHeight(16 + Upto(300));
    }
    if (OneIn(4)) {
      constexpr int kA4HeightMM = 297;
      const int top = Upto(kA4HeightMM);
      style.SetTopMargin(top);
      style.SetBottomMargin(Upto(kA4HeightMM - top));
    }
  }

  void ChooseData() {
    TableRows table(rowCount_ > 0 ? rowCount_ : Upto(25));
    for (auto& row : table) {
      DetailRow& detail = rows_.emplace_back();
      detail.group =
          std::to_string(splits_ ? (bills_ == Bills::kSplit ? Upto(3) : more_() % 4) : 0);
      row = {detail.group};
      if (OneIn(4)) continue;
      detail.cents = Upto(2000000) - 500000;
      detail.name = "r" + std::to_string(rows_.size());
      row = {detail.group, detail.name, FixedText(detail.cents / 100.0, 2).ToUtf8()};
    }
    report_.SetDetailData(
        Packet(MakeTable({"组", "品名", {"金额", table::FieldType::kCurrency}}, table)));

    const int masterCount = 1 + Upto(2);
    switch (bills_) {
      case Bills::kPlain:
        report_.SetMasterData(Packet(NumberedBills(masterCount)));
        SortRows(0, static_cast<int>(rows_.size()));
        ExpectPlainBills(Options().OnePage ? 1 : masterCount);
        break;
      case Bills::kSplit:
        report_.SetMasterData(Packet(NumberedBills(masterCount)));
        SortRows(0, static_cast<int>(rows_.size()));
        ExpectGroups(Options().AutoCalLineCount ? masterCount : 1);
        break;
      case Bills::kVouchers:
        ChooseVouchers(masterCount);
        break;
    }
  }

  ExpectedBill BillOf(std::string header, int first, int end) const {
    ExpectedBill bill{.header = std::move(header)};
    for (int row = first; row < end; ++row) {
      if (!rows_[row].name.empty()) bill.rows.push_back(rows_[row].name);
      bill.ownTotal += rows_[row].cents;
    }
    bill.grandTotal = bill.ownTotal;
    return bill;
  }

  ExpectedBill AllRows(std::string header) const {
    return BillOf(std::move(header), 0, static_cast<int>(rows_.size()));
  }

  void ExpectPlainBills(int count) {
    for (int bill = 1; bill <= count; ++bill)
      expected_.push_back(AllRows("B" + std::to_string(bill) + "|"));
  }

  // The rows first..end in the order of the sort, where the style sorts: rows without an amount
  // first, the others by their amount, and equal ones as they came.
  void SortRows(int first, int end) {
    if (!Options().DetailSort()) return;
    std::stable_sort(
        rows_.begin() + first, rows_.begin() + end, [](const DetailRow& a, const DetailRow& b) {
          return std::pair(!a.name.empty(), a.cents) < std::pair(!b.name.empty(), b.cents);
        });
  }

  // Whose rows come group after group, in the order of their keys.
  void ExpectGroups(int masterCount) {
    ExpectGroupsOf(0, static_cast<int>(rows_.size()), [&] {
      return "B" + std::to_string(std::min(std::ssize(expected_), int64_t{masterCount} - 1) + 1);
    });
    if (expected_.empty()) expected_.push_back(AllRows("B1|"));
  }

  // The groups of the rows first..end, regrouped in place, with the grand total of them all. A
  // voucher without rows has one group without them.
  void ExpectGroupsOf(int first, int end, const std::function<std::string()>& header,
                      bool isVoucher = false) {
    std::map<std::string, std::vector<DetailRow>> groups;
    for (int row = first; row < end; ++row) groups[rows_[row].group].push_back(rows_[row]);
    const int64_t grandTotal = BillOf({}, first, end).grandTotal;
    int next = first;
    for (const auto& [key, rows] : groups) {
      std::copy(rows.begin(), rows.end(), rows_.begin() + next);
      const int groupEnd = next + static_cast<int>(rows.size());
      ExpectedBill& bill = expected_.emplace_back(BillOf(header() + "|" + key, next, groupEnd));
      bill.grandTotal = grandTotal;
      next = groupEnd;
    }
    if (first == end && isVoucher) expected_.push_back(BillOf(header() + "|", first, end));
  }

  // Consecutive ranges of rows, some of them empty, each sorted and split on its own.
  void ChooseVouchers(int count) {
    TableRows master;
    const int rowCount = static_cast<int>(rows_.size());
    // A single voucher shows all rows, and so is split as a plain bill is.
    if (splits_ && count > 1) {
      SplitBy(report_.Template(), "组");
      Options().FenDanOnePage = AlsoOneIn(3);
      Options().TablePerPage = 1;
      Options().FixRow = Options().FixRow && !report_.Template().IsContinuous();
    }
    int first = 0;
    for (int voucher = 1; voucher <= count; ++voucher) {
      const int end = voucher == count ? rowCount : first + Upto(rowCount - first);
      const std::string number = "V" + std::to_string(voucher);
      master.push_back({number, std::to_string(first + 1), std::to_string(end)});
      SortRows(first, end);
      if (report_.Template().IsFenDan()) {
        ExpectGroupsOf(
            first, end, [&] { return number; }, /*isVoucher=*/true);
      } else {
        expected_.push_back(BillOf(number + "|", first, end));
      }
      first = end;
    }
    report_.SetMasterData(Packet(MakeTable({"单据编号", "STARTREC", "ENDREC"}, master)));
    // A single voucher shows all rows and totals its own.
    if (count > 1) return;
    const int64_t grandTotal = expected_[0].grandTotal;
    expected_[0] = AllRows("V1|");
    expected_[0].grandTotal = grandTotal;
  }

  Strings ExpectedRows() const {
    Strings rows;
    for (const ExpectedBill& bill : expected_)
      rows.insert(rows.end(), bill.rows.begin(), bill.rows.end());
    return rows;
  }

  // Vouchers and groups end on their own; the records of a plain bill share one end, unless rows
  // follow from the page height.
  std::vector<int> EndedBills() {
    const int count = static_cast<int>(expected_.size());
    const bool sharesEnd = bills_ == Bills::kPlain || (bills_ == Bills::kVouchers && count == 1);
    if (sharesEnd && !Options().AutoCalLineCount) return {count - 1};
    std::vector<int> bills(count);
    std::iota(bills.begin(), bills.end(), 0);
    return bills;
  }

  std::mt19937 random_;
  std::mt19937 more_;
  const int rowCount_;
  TestReport report_{{{"@单据编号", "`分单字段"},
                      {"#品名", "#金额"},
                      {"小计", "!金额", "`总页码"},
                      {"总计", "^金额"},
                      {"封底", "^金额", "|金额"}},
                     NumberedRows(0)};
  Bills bills_ = Bills::kPlain;
  bool splits_ = false;
  std::vector<DetailRow> rows_;
  std::vector<ExpectedBill> expected_;
};

TEST(RandomBills, KeepEveryRowCentAndPageAndEndEachBillWithItsTotals) {
  for (unsigned seed = 0; seed < 600 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    RandomBill(seed).Check();
  }
}

// Every fourth with a watermark, which each page draws over its cells.
TEST(RandomBills, PrintAsTheirStoredPagesRead) {
  for (unsigned seed = 0; seed < 100 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    pqUtils::SetWatermarkText(seed % 4 == 1 ? "样张"_t : Text());
    RandomBill(seed).CheckPrinting();
  }
}

// Prints long enough to be painted on threads, one of them with a watermark.
TEST(RandomBills, LongOnesPrintAsTheirStoredPagesRead) {
  for (const unsigned seed : {0, 4}) {
    SCOPED_TRACE(seed);
    pqUtils::SetWatermarkText(seed == 4 ? "样张"_t : Text());
    EXPECT_GE(RandomBill(seed, 600).CheckPrinting(), 100) << "choose a seed with more pages";
  }
}

}  // namespace
}  // namespace pq::test
