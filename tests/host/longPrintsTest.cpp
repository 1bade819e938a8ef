// Long prints, which paint on threads, fail as a print on one thread fails: with one message, and
// the host goes on. Each runs in a process of its own, whose limits it lowers.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>

#include "host/builtLibrary.h"
#include "platform/core/processors.h"
#include "platform/files/files.h"
#include "support/childProcess.h"
#include "support/pdf.h"
#include "support/tool.h"

namespace pq::test {
namespace {

// Two rows a page: long enough for the painting threads.
constexpr int kLongBillRows = 600;

uint64_t MappedBytes() {
  uint64_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

void Limit(int resource, uint64_t bytes) {
  const rlimit limit{bytes, bytes};
  if (setrlimit(resource, &limit) != 0) throw std::runtime_error("no limit");
}

// Prints the long bill in a child process after `limit`, and returns what the child saw.
std::string PrintedInChild(const std::function<void()>& limit) {
  const Path said = Sandbox() / "said.txt";
  const int status = StatusOf(StartProcess([&] {
    const auto report = NewBillReport();
    LoadBill(*report, "L1", kLongBillRows);
    limit();
    report->Print();
    const std::string result = report->GetResult() == -1 ? LastError(*report) : "printed";
    files::ReplaceAtomically(said, result);
  }));
  EXPECT_EQ(status, 0) << "the host did not live";
  return files::IsFile(said) ? files::Read(said) : "(nothing)";
}

// Threads that could not have their memory made the host end; on one thread the bill fits.
TEST(LongPrints, UnderALimitOfAddressSpacePrintAsOnOneThread) {
  if (!kCanLimitAddressSpace) GTEST_SKIP() << "a sanitizer maps the address space";
  EXPECT_EQ(PrintedInChild([] { Limit(RLIMIT_AS, MappedBytes() + (uint64_t{260} << 20)); }),
            "printed");
  ASSERT_EQ(PrintedFiles().size(), 1u);
  EXPECT_EQ(PdfPageTexts(PrintedFiles()[0]).size(), size_t{kLongBillRows / 2});
}

TEST(LongPrints, ThatRunOutOfMemoryFailWithOneMessage) {
  if (!kCanLimitAddressSpace) GTEST_SKIP() << "a sanitizer maps the address space";
  EXPECT_EQ(PrintedInChild([] { Limit(RLIMIT_AS, MappedBytes() + (uint64_t{8} << 20)); }),
            "打印失败，请检查打印机：\r内存不足");
  EXPECT_THAT(PrintedFiles(), testing::IsEmpty());
}

// The parts of the document grow beyond what the process may write, on the painting threads: the
// stored pages all stay in memory.
TEST(LongPrints, ThatCannotBeWrittenFailWithOneMessageAndLeaveNothing) {
  const Path settings = Path(std::getenv("XDG_CONFIG_HOME")) / "pq/registry.ini";
  files::MakeFolder(settings.parent_path());
  files::ReplaceAtomically(settings, "[Software\\Merid\\Vorel\\Report]\nCachePageCount=1000\n");
  const std::string said = PrintedInChild([] {
    signal(SIGXFSZ, SIG_IGN);
    Limit(RLIMIT_FSIZE, 48 << 10);
  });
  EXPECT_THAT(said, testing::HasSubstr("File too large")) << said;
  EXPECT_THAT(said, testing::Not(testing::HasSubstr("pages.tmp"))) << said;
  EXPECT_THAT(PrintedFiles(), testing::IsEmpty());
  EXPECT_THAT(files::List(PrintFolder()), testing::IsEmpty());
}

// The parts that the painters wrote each embed subsets of their own, which must not share a name.
TEST(LongPrints, NameEachFontOfTheJoinedDocumentApart) {
  // Only the painting threads write parts to join, and only where there are processors for them.
  // The library reads this once, when it first takes a shortcut.
  if (UsableProcessors() < 2) GTEST_SKIP() << "one processor paints one document on one thread";
  setenv("PQ_SHORTCUTS", "on", 1);
  const auto report = NewBillReport();
  LoadBill(*report, "L1", kLongBillRows);
  report->Print();
  ASSERT_EQ(PrintedFiles().size(), 1u);
  const Path pdf = PrintedFiles()[0];

  std::vector<std::string> names;
  for (const std::string& line : Pieces(OutputOf("pdffonts", pdf))) {
    if (line.find("CID TrueType") != std::string::npos)
      names.push_back(line.substr(0, line.find(' ')));
  }
  ASSERT_THAT(names, testing::Not(testing::IsEmpty()));
  for (const std::string& name : names) {
    EXPECT_THAT(name, testing::MatchesRegex("[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z]\\+.+"));
    EXPECT_EQ(std::ranges::count(names, name), 1) << name;
  }
  EXPECT_THAT(OutputOf("qpdf --check", pdf),
              testing::HasSubstr("No syntax or stream encoding errors"));
}

// Where the painting threads find no font at all, the pages are printed without glyphs, as on one
// thread, and the host goes on.
TEST(LongPrints, ThatFindNoFontPrintTheirPages) {
  const Path config = Sandbox() / "no-fonts.conf";
  files::ReplaceAtomically(config, "<fontconfig><dir>/nonexistent</dir></fontconfig>");
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  const auto report = NewBillReport();
  LoadBill(*report, "L1", kLongBillRows);
  report->Print();
  EXPECT_EQ(LastError(*report), "");
  ASSERT_EQ(PrintedFiles().size(), 1u);
  EXPECT_EQ(PdfPageSizes(PrintedFiles()[0]).size(), size_t{kLongBillRows / 2});
}

}  // namespace
}  // namespace pq::test
