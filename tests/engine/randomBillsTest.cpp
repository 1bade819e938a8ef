// What must hold for every number of rows and every combination of options that can be chosen.
#include <cmath>
#include <random>
#include <sstream>

#include "engine/testReport.h"
#include "platform/files/files.h"
#include "platform/text/numbers.h"
#include "support/reportHost.h"

namespace pq::test {
namespace {

class RandomBill {
 public:
  explicit RandomBill(unsigned seed) : random_(seed) {
    ChooseOptions();
    ChooseData();
    report_.Template().Layout();
  }

  void Check() {
    const int pageCount = static_cast<int>(report_.Pages().size());
    Strings rows;
    int64_t subtotals = 0;
    for (int page = 1; page <= pageCount; ++page) {
      int64_t sinceFooter = 0;
      bool hasBackCover = false;
      for (const Strings& line : PageTexts(report_.Content(), page)) {
        if (line[0].starts_with("r")) {
          rows.push_back(line[0]);
          sinceFooter += Cents(line[1]);
        } else if (line[0] == "小计") {
          EXPECT_EQ(Cents(line[1]), std::exchange(sinceFooter, 0));
          subtotals += Cents(line[1]);
          EXPECT_EQ(line[2], Format("第%d/%d页"_t, page, pageCount).ToUtf8());
        } else if (line[0] == "封底") {
          hasBackCover = true;
          EXPECT_EQ(Cents(line[1]), grandTotal_);
        }
      }
      if (page == pageCount || !Options().AutoCalLineCount) {
        EXPECT_EQ(hasBackCover, page == pageCount);
      }
      if (Options().AutoCalLineCount && !report_.Template().IsContinuous()) {
        EXPECT_LE(report_.Content().ContentHeight(), report_.Template().Page.PageHeight);
      }
    }
    EXPECT_EQ(rows, expectedRows_);
    EXPECT_EQ(subtotals, grandTotal_ * billCount_);
  }

  // Prints each page as it is generated, and then all from the store: the two must be alike.
  void CheckPrinting() {
    report_.ShowPrintDialog = false;
    report_.SaveStyle(0, "单据"_t);
    report_.DoPrint();
    EXPECT_EQ(report_.PagesPrinted, report_.TotalPages());
    EXPECT_EQ(report_.Content().StoredPageCount(), report_.TotalPages());
    const std::vector<std::string> whileGenerated = TakePrintedFiles();
    report_.PrintPages();
    EXPECT_EQ(whileGenerated, TakePrintedFiles());
  }

  static std::vector<std::string> TakePrintedFiles() {
    std::vector<std::string> jobs;
    for (const Path& job : PrintedFiles()) {
      jobs.push_back(WithoutDates(job));
      files::Current().Remove(job);
    }
    return jobs;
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
  pqModel::PrintOptions& Options() { return report_.Template().Print; }

  void ChooseOptions() {
    pqModel::TpqTemplate& style = report_.Template();
    pqModel::PrintOptions& options = Options();
    MakeBackCover(style);
    options.FixLineCount = 1 + Upto(6);
    options.NewTable = OneIn(2);
    options.ShowAllTotal = OneIn(2);
    options.SetRemoveEmptyLines(OneIn(2));
    if (OneIn(3)) FitRowsToPage(style, 4 + Upto(6));
    if (OneIn(3)) {
      SplitBy(style, "组");
      options.FenDanOnePage = OneIn(3);
    }
    if (options.AutoCalLineCount) return;
    options.OnePage = !style.IsFenDan() && OneIn(5);
    options.FixRow = !style.IsContinuous() && OneIn(2);
    options.TablePerPage = style.IsFenDan() ? 1 : 1 + Upto(2);
  }

  void ChooseData() {
    const bool isSplit = report_.Template().IsFenDan();
    TableRows rows(Upto(25));
    std::map<std::string, Strings> namesByGroup;
    for (size_t row = 0; row < rows.size(); ++row) {
      const std::string group = std::to_string(isSplit ? Upto(3) : 0);
      rows[row] = {group};
      if (OneIn(4)) continue;
      const int cents = Upto(2000000) - 500000;
      rows[row] = {group, "r" + std::to_string(row), FixedText(cents / 100.0, 2).ToUtf8()};
      namesByGroup[group].push_back(rows[row][1]);
      grandTotal_ += cents;
    }
    report_.SetDetailData(
        Packet(MakeTable({"组", "品名", {"金额", table::FieldType::kCurrency}}, rows)));

    const int masterCount = 1 + Upto(2);
    report_.SetMasterData(Packet(NumberedBills(masterCount)));
    billCount_ = isSplit || Options().OnePage ? 1 : masterCount;
    for (int bill = 0; bill < billCount_; ++bill) {
      for (const auto& [group, names] : namesByGroup) {
        expectedRows_.insert(expectedRows_.end(), names.begin(), names.end());
      }
    }
  }

  std::mt19937 random_;
  TestReport report_{
      {{"@单据编号"}, {"#品名", "#金额"}, {"小计", "!金额", "`总页码"}, {"封底", "^金额"}},
      NumberedRows(0)};
  Strings expectedRows_;
  int64_t grandTotal_ = 0;
  int billCount_ = 1;
};

TEST(RandomBills, KeepEveryRowCentAndPage) {
  for (unsigned seed = 0; seed < 400 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    RandomBill(seed).Check();
  }
}

TEST(RandomBills, PrintAsTheirStoredPagesRead) {
  for (unsigned seed = 0; seed < 100 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    RandomBill(seed).CheckPrinting();
  }
}

}  // namespace
}  // namespace pq::test
