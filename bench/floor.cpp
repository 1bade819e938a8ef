// The least that the ledger can cost: bench_floor ROWS FILE.pdf
//
// Draws the strings and lines that Pressel prints straight into QPdfWriter, as one glyph run and
// one batch of joined lines a page. It reads nothing, lays nothing out and has no part of Pressel.
#include <fmt/format.h>

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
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

bool Draw(int rowCount, const char* file) {
  QPdfWriter pdf(file);
  pdf.setResolution(96);
  pdf.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()});
  QPainter painter;
  if (!painter.begin(&pdf)) return false;

  Page page(SongStandIn());
  const int pageCount = (rowCount + kRowsPerPage - 1) / kRowsPerPage;
  int64_t total = 0;
  for (int pageNo = 1; pageNo <= pageCount; ++pageNo) {
    if (pageNo > 1) pdf.newPage();
    AddHeader(page);
    const int first = (pageNo - 1) * kRowsPerPage + 1;
    const int last = std::min(pageNo * kRowsPerPage, rowCount);
    int64_t subtotal = 0;
    for (int row = first; row <= last; ++row) {
      AddRow(page, row);
      subtotal += AmountInCents(row);
    }
    total += subtotal;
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

}  // namespace
}  // namespace pq::ledger

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: bench_floor ROWS FILE.pdf\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  return pq::ledger::Draw(std::atoi(argv[1]), argv[2]) ? 0 : 1;
}
