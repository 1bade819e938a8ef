// Documents painted on threads, in parts that are joined.
#include <gmock/gmock.h>

#include <sched.h>
#include <sys/resource.h>

#include <QImage>
#include <charconv>
#include <fstream>

#include "platform/canvas/pdfDocument.h"
#include "platform/core/processors.h"
#include "platform/desktop/application.h"
#include "platform/files/files.h"
#include "platform/pipeline/pdfJoin.h"
#include "platform/pipeline/pdfPainters.h"
#include "support/childProcess.h"
#include "support/pdf.h"
#include "support/sandbox.h"
#include "support/shortcuts.h"

namespace pq::canvas {
namespace {

using pipeline::JoinPdfs;
using pipeline::PageOfPart;

using testing::ElementsAre;

// Reads the digits from this place up to the first other character, and gives 0 if there are none.
// Leading zeros are fine, so "0000000123" gives 123.
size_t NumberAt(const Bytes& pdf, size_t at) {
  size_t number = 0;
  std::from_chars(pdf.data() + at, pdf.data() + pdf.size(), number);
  return number;
}

// Readers find an object where the table says, without repairing the file.
void ExpectEveryObjectWhereTheTableSays(const Bytes& pdf) {
  // The last startxref counts, and the number after it is the offset of the table.
  const size_t table = NumberAt(pdf, pdf.find_first_of("0123456789", pdf.rfind("startxref")));
  ASSERT_EQ(pdf.compare(table, 7, "xref\n0 "), 0);
  const size_t count = NumberAt(pdf, table + 7);
  // Skips the line end and the 20 bytes of entry 0, the free one, to reach the entry of object 1.
  // Each entry has 20 bytes, so that of object 3 lies 40 further on.
  const size_t entries = pdf.find('\n', table + 7) + 21;
  for (size_t object = 1; object < count; ++object) {
    const size_t offset = NumberAt(pdf, entries + 20 * (object - 1));
    const std::string header = std::to_string(object) + " 0 obj\n";
    EXPECT_EQ(pdf.compare(offset, header.size(), header), 0) << "object " << object;
  }
  // The trailer must follow the last entry directly, or the table holds more or fewer entries than
  // its header says.
  EXPECT_EQ(pdf.compare(entries + 20 * (count - 1), 7, "trailer"), 0);
}

// A file laid out as QPdfWriter lays one out: information, catalog, page tree, a font, and a page
// and its contents for each text. `note` goes into a string of each page, and into a stream.
Bytes PartOf(const std::vector<std::string>& texts, const std::string& note = "") {
  // Object numbers are positions plus one, so objects[2] is object 3, the page tree. Its list of
  // kids stays open until all pages are known.
  std::vector<std::string> objects = {
      "<<\n/Title (part)\n>>", "<<\n/Type /Catalog\n/Pages 3 0 R\n>>", "<<\n/Type /Pages\n/Kids [",
      "<< /Type /Font /Subtype /Type1 "
      "/BaseFont /Helvetica >>"};
  for (const std::string& text : texts) {
    // Each text adds a page and then its contents: the first text gives objects 5 and 6, the
    // second 7 and 8. The contents are referred to before they are added, so the two must stay
    // next to each other.
    const int page = static_cast<int>(objects.size()) + 1;
    objects[2] += std::to_string(page) + " 0 R ";
    objects.push_back(
        "<<\n/Type /Page\n/Parent 3 0 R\n/MediaBox [0 0 200 100]\n/Resources << /Font "
        "<< /F1 4 0 R >> >>\n/Note (" +
        note + ")\n/Contents " + std::to_string(page + 1) + " 0 R\n>>");
    const std::string content = "BT /F1 12 Tf 10 50 Td (" + text + ") Tj ET";
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "\nendstream");
  }
  objects[2] += "]\n/Count " + std::to_string(texts.size()) + "\n>>";
  objects.push_back("<< /Length " + std::to_string(note.size()) + " >>\nstream\n" + note +
                    "\nendstream");

  Bytes pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // The offset is taken before the object is appended, so it points at the object's number.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t table = pdf.size();
  // The count includes the free entry 0, hence one more than the objects.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const size_t offset : offsets) {
    char entry[32];
    // Ten digits, five digits, the letter, the spaces and the line end make exactly 20 bytes. The
    // space before the line end belongs to them.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<<\n/Size " + std::to_string(objects.size() + 1) +
         "\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  return pdf;
}

Bytes Joined(const std::vector<Bytes>& parts, const std::vector<PageOfPart>& pages) {
  Bytes joined;
  // The parts are fetched by number through one callback and the output arrives in pieces through
  // the other, which are appended in the order they come.
  JoinPdfs(
      static_cast<int>(parts.size()), [&](int part) { return parts.at(part); }, pages,
      [&](ByteView piece) { joined += piece; });
  return joined;
}

TEST(JoinPdfs, TakesThePagesInTheOrderAskedAndRenumbersOnlyReferences) {
  // Strings and streams hold what looks like references.
  const std::string note = "7 0 R \\) (4 0 R)";
  // The first part gives the first and the last page, so its pages are split around those of the
  // others. The note has an escaped bracket and a nested pair, so the end of the string is found
  // only by minding both.
  const Bytes joined =
      Joined({PartOf({"A1", "A2 3 0 R"}), PartOf({"B1"}, note), PartOf({"C1 5 0 R"})},
             {{0, 0}, {1, 0}, {2, 0}, {0, 1}});
  ExpectEveryObjectWhereTheTableSays(joined);
  const Path file = test::Sandbox() / "joined.pdf";
  files::ReplaceAtomically(file, joined);
  EXPECT_THAT(test::PdfPageTexts(file), ElementsAre("A1\n", "B1\n", "C1 5 0 R\n", "A2 3 0 R\n"));
  EXPECT_EQ(test::PdfInfo(file, "Title"), "part");
  EXPECT_THAT(joined, testing::HasSubstr("/Note (" + note + ")"));
  EXPECT_THAT(joined, testing::HasSubstr("stream\n" + note + "\nendstream"));
}

// The pages go in turn while the painters keep up, and past one that is full; a painter that got no
// page has no part, and the others' parts are numbered without it.
TEST(ThreadedWriter, HandsPagesToThePaintersThatKeepUp) {
  using pipeline::PainterFor;
  // A painter with two pages waiting is full. For {0, 2, 2, 1} and turn 1, painters 1 and 2 are
  // full and 0 has fewer waiting than 3, so 0 gets the page. If all are full, as in {2, 2, 2}, the
  // one in turn gets it.
  const struct {
    std::vector<size_t> waiting;
    size_t turn, painter;
  } cases[] = {{{0, 0, 0}, 1, 1}, {{1, 1, 1}, 2, 2},    {{0, 1, 0}, 1, 1},    {{2, 2, 2}, 0, 0},
               {{1, 2, 1}, 1, 2}, {{0, 2, 2, 1}, 1, 0}, {{2, 1, 2, 1}, 0, 1}, {{0, 0}, 1, 1}};
  for (const auto& [waiting, turn, painter] : cases) {
    EXPECT_EQ(PainterFor(waiting, turn), painter) << testing::PrintToString(waiting) << turn;
  }

  // Painter 1 of the four got no page, so painters 0, 2 and 3 become parts 0, 1 and 2. The third
  // page went to painter 2 as its second, which makes it page 1 of part 1.
  const pipeline::PartsToJoin parts = pipeline::PartsOf(std::vector{2, 0, 2, 2, 0, 3}, 4);
  EXPECT_THAT(parts.painters, ElementsAre(0, 2, 3));
  const auto isAt = [](int part, int page) {
    return testing::AllOf(testing::Field(&PageOfPart::part, part),
                          testing::Field(&PageOfPart::page, page));
  };
  EXPECT_THAT(parts.pages,
              ElementsAre(isAt(1, 0), isAt(0, 0), isAt(1, 1), isAt(1, 2), isAt(0, 1), isAt(2, 0)));
}

TEST(JoinPdfs, RefusesWhatQtWouldNotHaveWritten) {
  const Bytes part = PartOf({"A1"});
  const auto withSwapped = [&](const std::string& from, const std::string& to) {
    Bytes changed = part;
    // Takes the last occurrence, so "xref\n0" hits the table and "3 0 R" the parent of the page.
    return changed.replace(changed.rfind(from), from.size(), to);
  };
  // The part has seven objects, so the references to 9 and 99 lead nowhere.
  const std::vector<Bytes> damaged = {
      "",
      part.substr(0, part.size() / 2),
      withSwapped("startxref", "startxrex"),
      withSwapped("xref\n0", "xref\nx"),
      withSwapped("xref\n0", "xref\n2000000000"),
      withSwapped("/Kids [", "/Kinder ["),
      withSwapped("/Root 2", "/Root 9"),
      withSwapped("3 0 R", "99 0 R"),
  };
  for (const Bytes& file : damaged) {
    EXPECT_THROW(Joined({file}, {{0, 0}}), Exception) << file;
  }
  // The file is sound here, but the request is not: a page past the end, no pages at all, and a
  // part past the end.
  EXPECT_THROW(Joined({part}, {{0, 1}}), Exception);
  EXPECT_THROW(Joined({part}, {}), Exception);
  EXPECT_THROW(Joined({part}, {{1, 0}}), Exception);
}

// What each page shows, and its size.
std::vector<std::string> LooksOf(const Path& pdf) {
  std::vector<std::string> looks = test::PdfPageTexts(pdf);
  const std::vector<Size> sizes = test::PdfPageSizes(pdf);
  for (size_t page = 0; page < looks.size(); ++page) {
    // Text, size and pixels go into one string for each page, so that a single comparison covers
    // them all. RenderPdfPage counts pages from 1.
    looks[page] += std::to_string(sizes.at(page).width) + "×" + std::to_string(sizes[page].height) +
                   test::RenderPdfPage(pdf, static_cast<int>(page) + 1, 48).pixels;
  }
  return looks;
}

Path SavedPicture() {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const Path file = test::Sandbox() / "logo.png";
  EXPECT_TRUE(image.save(file.c_str()));
  return file;
}

// Pages of several papers, some mapped twice, with text in several faces and a picture.
Path Printed(Painting painting, int pageCount) {
  desktop::EnsureApplication();
  const Size papers[] = {{2100, 2970}, {2970, 2100}, {1480, 2100}};
  const Picture logo = LoadPicture(SavedPicture());
  // A name of its own for each call, since the tests compare two files made one after the other.
  const Path file = test::Sandbox() / (files::UniqueName() + ".pdf");
  PdfDocument document(file, "对账单"_t, TextColors::kAsGiven, painting);
  for (int page = 0; page < pageCount; ++page) {
    Canvas& canvas = document.NewPage(papers[page % 3], {794, 1123});
    canvas.DrawText({40, 40, 700, 80}, Format("第%d页 Page 金额￥12.50"_t, page + 1),
                    {.height = -16, .faceName = page % 2 ? "黑体"_t : "宋体"_t}, {});
    canvas.DrawLine({40, 90}, {700, 90}, {kBlack, 2});
    canvas.DrawPicture({40, 100, 80, 140}, logo);
    if (page % 2) {
      // The paper now spans 397 by 561 units instead of 794 by 1123, so what follows on the odd
      // pages comes out about twice as large.
      document.MapPage({397, 561});
      canvas.FillRect({200, 300, 300, 340}, Color::Rgb(255, 0, 0));
      canvas.DrawText({200, 350, 390, 380}, "放大"_t, {}, {});
    }
  }
  document.Finish();
  return file;
}

TEST(PdfDocument, PaintedOnThreadsReadsAndLooksAsPaintedHere) {
  // One page leaves painters without work, and seven are more than the four painters there can be,
  // so some painter gets several and the order must be restored.
  for (const int pageCount : {1, 2, 7}) {
    const Path here = Printed(Painting::kHere, pageCount);
    const Path onThreads = Printed(Painting::kOnThreads, pageCount);
    EXPECT_EQ(LooksOf(onThreads), LooksOf(here)) << pageCount;
    EXPECT_EQ(test::PdfInfo(onThreads, "Title"), "对账单");
    ExpectEveryObjectWhereTheTableSays(files::Read(onThreads));
  }
}

TEST(PdfDocument, PaintedOnThreadsLeavesNoFileUnlessItWasWrittenWhole) {
  desktop::EnsureApplication();
  const Path folder = test::Sandbox() / "jobs";
  files::MakeFolder(folder);
  const Path file = folder / "bill.pdf";
  {
    // The document goes out of scope without Finish, which must leave neither the file nor
    // anything else in the folder.
    PdfDocument document(file, {}, TextColors::kAsGiven, Painting::kOnThreads);
    for (int page = 0; page < 5; ++page) {
      document.NewPage({2100, 2970}).DrawText({0, 0, 99, 99}, "作废"_t, {}, {});
    }
  }
  EXPECT_FALSE(files::IsFile(file));
  EXPECT_THAT(files::List(folder), testing::IsEmpty());

  // Writing to /dev/full fails for lack of space. The link can be made only because the abandoned
  // document left no file of this name.
  std::filesystem::create_symlink("/dev/full", file);
  PdfDocument document(file, {}, TextColors::kAsGiven, Painting::kOnThreads);
  for (int page = 0; page < 5; ++page) document.NewPage({2100, 2970});
  EXPECT_THROW(document.NewPage({0, 2970}), Exception);
  // The pages were accepted, so the failed write must show at the latest here.
  EXPECT_THROW(document.Finish(), files::EFileError);
}

// Memory that runs out once the painters have started, as the fonts are embedded at the latest,
// is a failure of the document, and the process lives.
TEST(PdfDocument, PaintedOnThreadsFailsWhenMemoryRunsOut) {
  if (!test::kCanLimitAddressSpace) GTEST_SKIP() << "a sanitizer maps the address space";
  const Path folder = test::Sandbox() / "jobs";
  files::MakeFolder(folder);
  // Runs in a child, because the hard limit is lowered too and an ordinary process cannot raise it
  // again.
  const int status = test::StatusOf(test::StartProcess([&] {
    desktop::EnsureApplication();
    std::string failure;
    {
      PdfDocument document(folder / "bill.pdf", {}, TextColors::kAsGiven, Painting::kOnThreads);
      const auto page = [&](int number) {
        document.NewPage({2100, 2970})
            .DrawText({0, 0, 700, 99}, Format("第%d页 金额￥12.50 对账单"_t, number), {}, {});
      };
      // These pages come before the limit, so that the painters have started when memory gets
      // short.
      for (int number = 1; number <= 6; ++number) page(number);
      uint64_t pages = 0;
      std::ifstream("/proc/self/statm") >> pages;
      // The first number in statm is the size of the address space in pages. The limit leaves 1
      // MiB above it.
      const rlim_t bytes = pages * sysconf(_SC_PAGESIZE) + (rlim_t{1} << 20);
      const rlimit limit{bytes, bytes};
      setrlimit(RLIMIT_AS, &limit);
      failure = test::FailureOf([&] {
        for (int number = 7; number <= 400; ++number) page(number);
        document.Finish();
      });
    }
    // A document that failed leaves no file.
    const bool isWhole = failure == "(no failure)";
    // Finishing within the limit is allowed, and so are the two ways of saying that memory ran
    // out. The document has been destroyed by now, so its clean-up is covered by the check of the
    // file below.
    if (!isWhole && failure != "std::bad_alloc" && failure.find("内存不足") == std::string::npos) {
      throw std::runtime_error("failed with " + failure);
    }
    if (files::IsFile(folder / "bill.pdf") != isWhole) throw std::runtime_error("left a file");
  }));
  EXPECT_EQ(status, 0);
}

// Painters pay from two processors on, one fewer than the processors, two at least and four at
// most.
TEST(PdfDocument, PaintsOnAsManyThreadsAsTheProcessorsPay) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const std::pair<int, int> cases[] = {{1, 0}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {8, 4}, {12, 4}};
  for (const auto& [processors, painters] : cases) {
    // A machine with fewer processors cannot play this case, so it is passed over. The check also
    // ensures that the loop below finds enough processors and ends.
    if (processors > CPU_COUNT(&all)) continue;
    // The narrowed affinity stays with the child, so each case starts from the full set.
    const int status = test::StatusOf(test::StartProcess([&] {
      cpu_set_t some;
      CPU_ZERO(&some);
      for (int cpu = 0, taken = 0; taken < processors; ++cpu) {
        // Takes the first processors that this process may use, whose numbers can have gaps: with
        // 0, 2 and 3 allowed, two processors are 0 and 2.
        if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &some), ++taken;
      }
      if (sched_setaffinity(0, sizeof some, &some) != 0) throw std::runtime_error("no affinity");
      // The quick way must give the number of the case, while the general way must give 0 on any
      // number of processors.
      const auto [quick, general] = test::RunBothWays(PaintersThatPay);
      if (UsableProcessors() != processors || quick != painters || general != 0) {
        throw std::runtime_error(std::to_string(quick) + " and " + std::to_string(general) +
                                 " painters");
      }
    }));
    EXPECT_EQ(status, 0) << processors << " processors";
  }
}

}  // namespace
}  // namespace pq::canvas
