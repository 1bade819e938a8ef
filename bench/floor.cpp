// The least that the ledger can cost: bench_floor ROWS FILE.pdf [THREADS]
//
// Draws the strings and lines that Pressel prints straight into QPdfWriter, as one glyph run and
// one batch of joined lines a page. It reads nothing, lays nothing out and has no part of Pressel.
// With THREADS, each of that many threads draws every THREADS-th page into a PDF of its own,
// FILE.pdf.1 and so on, which nothing joins: the least that painting on threads can cost.
#include <fmt/format.h>

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <thread>
#include <vector>

#include "bench/ledger.h"

namespace pq::ledger {
namespace {

constexpr int kMargin = 76;
constexpr int kEm = 12;
constexpr int kIndent = 6;
constexpr int kBaseline = 16;

class Page {
 public:
  explicit Page(const QRawFont& font) : font_(font) {}

  void AddCell(std::string_view utf8, int width, Align align) {
    const QString text = QString::fromUtf8(utf8);
    int slack = width - 2 * kIndent;
    for (const QChar character : text) slack -= Advance(character);
    int x = left_ + kIndent + slack * static_cast<int>(align) / 2;
    for (const QChar character : text) {
      glyphs_.append(GlyphOf(character));
      positions_.emplace_back(x, top_ + kBaseline);
      x += Advance(character);
    }
    left_ += width;
  }

  void EndLine() {
    left_ = kMargin;
    top_ += kLineHeight;
  }

  // For the lines just ended: the headings, `rowCount` rows and the subtotal.
  void AddGrid(int rowCount) {
    const int gridTop = top_ - (rowCount + 2) * kLineHeight;
    for (int y = gridTop; y <= top_; y += kLineHeight) {
      lines_.emplace_back(kMargin, y, kMargin + kWidth, y);
    }
    int x = 0;
    for (const Column& column : kColumns) {
      const bool endsAtCaption = x > 0 && x < kCaptionWidth;
      lines_.emplace_back(kMargin + x, gridTop, kMargin + x,
                          endsAtCaption ? top_ - kLineHeight : top_);
      x += column.width;
    }
    lines_.emplace_back(kMargin + x, gridTop, kMargin + x, top_);
  }

  void PaintAndClear(QPainter& painter) {
    // Qt passes a pen to the PDF only when it differs from a new painter's.
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(lines_);
    QGlyphRun run;
    run.setRawFont(font_);
    run.setRawData(glyphs_.data(), positions_.data(), static_cast<int>(glyphs_.size()));
    painter.drawGlyphRun({}, run);

    glyphs_.clear();
    positions_.clear();
    lines_.clear();
    top_ = kMargin;
  }

 private:
  static int Advance(QChar character) { return character.unicode() < 0x80 ? kEm / 2 : kEm; }

  quint32 GlyphOf(QChar character) {
    quint32& glyph = glyphByCode_[character.unicode()];
    if (glyph == 0) glyph = font_.glyphIndexesForString(character).front();
    return glyph;
  }

  const QRawFont font_;
  std::vector<quint32> glyphByCode_ = std::vector<quint32>(0x10000);
  QList<quint32> glyphs_;
  QList<QPointF> positions_;
  QList<QLineF> lines_;
  int left_ = kMargin;
  int top_ = kMargin;
};

void AddHeader(Page& page) {
  page.AddCell(kTitle, kWidth, Align::kCenter);
  page.EndLine();
  page.AddCell(kBillNumber, kWidth, Align::kRight);
  page.EndLine();
  for (const Column& column : kColumns) page.AddCell(column.name, column.width, Align::kCenter);
  page.EndLine();
}

void AddRow(Page& page, int row) {
  const auto texts = RowTexts(row);
  for (size_t i = 0; i < texts.size(); ++i) {
    page.AddCell(texts[i], kColumns[i].width, kColumns[i].align);
  }
  page.EndLine();
}

void AddTotal(Page& page, std::string_view caption, std::string_view amount) {
  page.AddCell(caption, kCaptionWidth, Align::kRight);
  page.AddCell(amount, kColumns[kAmountColumn].width, Align::kRight);
  page.EndLine();
}

QRawFont SongStandIn() {
  QFont font("AR PL UMing CN");
  font.setPixelSize(kEm);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoFontMerging);
  return QRawFont::fromFont(font);
}

int64_t TotalInCents(int rowCount) {
  int64_t total = 0;
  for (int row = 1; row <= rowCount; ++row) total += AmountInCents(row);
  return total;
}

// The pages from `firstPage` on, every `step`-th.
bool Draw(int rowCount, const std::string& file, int firstPage, int step) {
  QPdfWriter pdf(QString::fromStdString(file));
  pdf.setResolution(96);
  pdf.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()});
  QPainter painter;
  if (!painter.begin(&pdf)) return false;

  Page page(SongStandIn());
  const int pageCount = (rowCount + kRowsPerPage - 1) / kRowsPerPage;
  const int64_t total = TotalInCents(rowCount);
  for (int pageNo = firstPage; pageNo <= pageCount; pageNo += step) {
    if (pageNo > firstPage) pdf.newPage();
    AddHeader(page);
    const int first = (pageNo - 1) * kRowsPerPage + 1;
    const int last = std::min(pageNo * kRowsPerPage, rowCount);
    int64_t subtotal = 0;
    for (int row = first; row <= last; ++row) {
      AddRow(page, row);
      subtotal += AmountInCents(row);
    }
    AddTotal(page, kSubtotalCaption, MoneyText(subtotal));
    page.AddGrid(last - first + 1);
    if (pageNo == pageCount)
      AddTotal(page, kTotalCaption, fmt::format("{}", total / 100.0));
    else
      page.EndLine();
    page.AddCell(fmt::format("第{}/{}页", pageNo, pageCount), kWidth, Align::kCenter);
    page.EndLine();
    page.PaintAndClear(painter);
  }
  return painter.end();
}

bool DrawOnThreads(int rowCount, const std::string& file, int threadCount) {
  std::vector<char> succeeded(threadCount);
  std::vector<std::thread> threads;
  for (int i = 0; i < threadCount; ++i) {
    threads.emplace_back([&, i] {
      succeeded[i] = Draw(rowCount, file + "." + std::to_string(i + 1), i + 1, threadCount);
    });
  }
  for (std::thread& thread : threads) thread.join();
  return std::ranges::count(succeeded, 1) == threadCount;
}

}  // namespace
}  // namespace pq::ledger

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    fmt::print(stderr, "usage: bench_floor ROWS FILE.pdf [THREADS]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  const int rows = std::atoi(argv[1]);
  if (argc == 4) return pq::ledger::DrawOnThreads(rows, argv[2], std::atoi(argv[3])) ? 0 : 1;
  return pq::ledger::Draw(rows, argv[2], 1, 1) ? 0 : 1;
}
