// Pages on one installation, each a process of its own, writing and printing bills through the
// controls at the same time. This process only starts them, tells them what to run and reads what
// they printed and what the data files hold.
#include <gmock/gmock.h>

#include <cerrno>
#include <cstdlib>
#include <set>

#include "activex/pageTest.h"
#include "base/config.h"
#include "platform/table/packet.h"
#include "support/childProcess.h"
#include "support/pdf.h"

namespace pq::test {
namespace {

namespace fs = std::filesystem;

using testing::AnyOf;

void WriteAll(int pipe, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written =
        TEMP_FAILURE_RETRY(write(pipe, bytes.data() + done, bytes.size() - done));
    if (written <= 0) throw std::runtime_error("pipe closed");
    done += static_cast<size_t>(written);
  }
}

std::string ReadExactly(int pipe, size_t size) {
  std::string bytes(size, '\0');
  for (size_t done = 0; done < size;) {
    const ssize_t got = TEMP_FAILURE_RETRY(read(pipe, bytes.data() + done, size - done));
    if (got <= 0) throw std::runtime_error("pipe closed");
    done += static_cast<size_t>(got);
  }
  return bytes;
}

void Send(int pipe, const std::string& message) {
  const uint64_t size = message.size();
  WriteAll(pipe, std::string(reinterpret_cast<const char*>(&size), sizeof size) + message);
}

// Nothing once the other end has closed.
std::optional<std::string> Receive(int pipe) {
  uint64_t size = 0;
  const ssize_t got = TEMP_FAILURE_RETRY(read(pipe, &size, sizeof size));
  if (got == 0) return std::nullopt;
  if (got != sizeof size) throw std::runtime_error("pipe cut");
  return ReadExactly(pipe, size);
}

Path PrintFolderOf(const std::string& page) { return Sandbox() / ("printed-" + page); }

JobTexts JobsOf(const std::string& page) {
  JobTexts jobs;
  for (const Path& name : files::List(PrintFolderOf(page))) {
    jobs.push_back(PdfPageTexts(PrintFolderOf(page) / name));
  }
  return jobs;
}

// A page in a process of its own that runs each script when it is told, and prints into a folder
// of its own.
class PageProcess {
 public:
  explicit PageProcess(const std::string& name) {
    int toPage[2];
    int fromPage[2];
    if (pipe(toPage) != 0 || pipe(fromPage) != 0) throw std::runtime_error("no pipe");
    fs::create_directories(PrintFolderOf(name));
    process_ = StartProcess([&] {
      close(toPage[1]);
      close(fromPage[0]);
      for (const int other : OpenEnds()) close(other);  // Another page ends when they close.
      setenv("PQ_PRINT_DIR", PrintFolderOf(name).c_str(), 1);
      container::Page page(Installation());
      page.Run(kPagePrelude);
      while (const std::optional<std::string> script = Receive(toPage[0])) {
        Send(fromPage[1], page.Run(*script));
      }
    });
    close(toPage[0]);
    close(fromPage[1]);
    toPage_ = toPage[1];
    fromPage_ = fromPage[0];
    OpenEnds().insert({toPage_, fromPage_});
  }
  PageProcess(const PageProcess&) = delete;
  PageProcess& operator=(const PageProcess&) = delete;
  ~PageProcess() { EXPECT_EQ(End(), 0); }

  std::string Run(const std::string& script) {
    Start(script);
    return Result();
  }
  void Start(const std::string& script) { Send(toPage_, script); }
  std::string Result() { return Receive(fromPage_).value_or("(page ended)"); }

  // As waitpid gives it.
  int End() {
    if (process_ == 0) return 0;
    for (const int end : {toPage_, fromPage_}) {
      close(end);
      OpenEnds().erase(end);
    }
    return StatusOf(std::exchange(process_, 0));
  }

 private:
  // This process's ends of the pipes to all pages.
  static std::set<int>& OpenEnds() {
    static std::set<int> ends;
    return ends;
  }

  pid_t process_ = 0;
  int toPage_ = -1;
  int fromPage_ = -1;
};

class SharedPagesTest : public testing::Test {
 protected:
  SharedPagesTest() {
    pqUtils::SetConfig("HidePrintDialog"_t, "YES"_t);
    PageProcess("styles").Run(
        "style('销售单', [['@单据编号', '@公司全名'], ['#品名'], ['@尾注']])");
  }

  // Sees that the header and the rows in the data files are of one bill, by their first letter.
  static void ExpectOneBillOnDisk() {
    const table::Table header = table::LoadFromFile(Installation() / "data/table_b.cds");
    const table::Table rows = table::LoadFromFile(Installation() / "data/table_m.cds");
    const std::optional<int> number = header.FindField("单据编号"_t);
    const std::string page = number ? header.AsText(0, *number).Left(1).ToUtf8() : "";
    for (int row = 0; row < rows.RowCount(); ++row) {
      EXPECT_EQ(rows.AsText(row, 0).Left(1).ToUtf8(), page) << row;
    }
  }
};

// A bill as the style prints it.
std::vector<std::string> Printed(const std::string& number, const std::vector<std::string>& rows,
                                 const std::string& end) {
  std::string text = number + "\n";
  for (const std::string& row : rows) text += row + "\n";
  return {text + end + "\n"};
}

const std::vector<std::string> kStepsOfA = {
    "w.WriteReportHead(-1, '销售单', ['单据编号:A单', '尾注:'])",
    "w.WriteColOption([0], ['品名'])",
    "w.WriteRowData(['A-1'])",
    "w.WriteRowData(['A-2'])",
    "w.WriteRowData(['A-3'])",
    "w.WriteReportEnd(['尾注:A尾'])",
    "w.PrintWithoutDialog()",
};
const char kBillOfB[] =
    "w.WriteData(-1, '销售单', ['单据编号:B单', '尾注:B尾'], [], [0], ['品名'], "
    "['B-1', 'B-2'])";

TEST_F(SharedPagesTest, APagePrintsItsOwnBillWhereverAnotherWritesBetweenItsSteps) {
  for (size_t gap = 0; gap < kStepsOfA.size(); ++gap) {
    SCOPED_TRACE(gap);
    PageProcess a("A" + std::to_string(gap));
    for (size_t step = 0; step < kStepsOfA.size(); ++step) {
      if (step == gap) {
        PageProcess b("B" + std::to_string(gap));
        EXPECT_EQ(b.Run(std::string(kBillOfB) + "; w.PrintWithoutDialog()"), "1000");
      }
      EXPECT_THAT(a.Run(kStepsOfA[step]), AnyOf("0", "1000"));
      ExpectOneBillOnDisk();  // Whoever wrote last.
    }
    EXPECT_EQ(JobsOf("A" + std::to_string(gap)),
              (JobTexts{Printed("A单", {"A-1", "A-2", "A-3"}, "A尾")}));
    EXPECT_EQ(JobsOf("B" + std::to_string(gap)), (JobTexts{Printed("B单", {"B-1", "B-2"}, "B尾")}));
  }
}

TEST_F(SharedPagesTest, ThePanelPrintsAndCompletesThePagesOwnBill) {
  PageProcess a("A");
  const auto writeB = [] { PageProcess("B").Run(kBillOfB); };
  a.Run(
      "w.WriteData(-1, '销售单', ['单据编号:A单'], ['尾注:A尾'], [0], ['品名'], ['A-1']);"
      "var panel = new ActiveXObject('PqCtl.pqOCXReport')");
  writeB();
  a.Run("panel.QuickPosPrint()");
  writeB();
  EXPECT_EQ(a.Run("panel.SetcompanyData('甲')"), "0");
  ExpectOneBillOnDisk();
  writeB();
  a.Run("panel.QuickPosPrint(); w.PrintWithoutDialog()");
  const std::vector<std::string> completed = Printed("A单 甲", {"A-1"}, "A尾");
  EXPECT_EQ(JobsOf("A"), (JobTexts{Printed("A单", {"A-1"}, "A尾"), completed, completed}));
}

TEST_F(SharedPagesTest, PagesWritingAndPrintingTogetherEachPrintTheirOwnBills) {
  constexpr int kPages = 3;
  constexpr int kBills = 10;
  const std::string loop = "for (var bill = 0; bill < " + std::to_string(kBills) + R"(; ++bill) {
      var number = page + '-' + bill;
      w.WriteReportHead(-1, '销售单', ['单据编号:' + number, '尾注:']);
      w.WriteColOption([0], ['品名']);
      for (var row = 0; row <= page; ++row) w.WriteRowData([number + '/' + row]);
      w.WriteReportEnd(['尾注:' + number]);
      if (w.PrintWithoutDialog() != 1000) throw new Error('not printed');
    }
    'done')";
  std::vector<std::unique_ptr<PageProcess>> pages;
  for (int page = 0; page < kPages; ++page) {
    pages.push_back(std::make_unique<PageProcess>(std::to_string(page)));
  }
  for (int page = 0; page < kPages; ++page) {
    pages[page]->Start("var page = " + std::to_string(page) + "; " + loop);
  }
  for (const auto& page : pages) EXPECT_EQ(page->Result(), "done");

  for (int page = 0; page < kPages; ++page) {
    JobTexts expected;
    for (int bill = 0; bill < kBills; ++bill) {
      const std::string number = std::to_string(page) + "-" + std::to_string(bill);
      std::vector<std::string> rows;
      for (int row = 0; row <= page; ++row) rows.push_back(number + "/" + std::to_string(row));
      expected.push_back(Printed(number, rows, number));
    }
    EXPECT_EQ(JobsOf(std::to_string(page)), expected) << page;
  }
}

}  // namespace
}  // namespace pq::test
