#include "engine/pages/pageGenerator.h"

#include <algorithm>

#include "engine/pages/bandWriter.h"
#include "engine/pages/planner.h"
#include "platform/core/scope.h"
#include "printing/papers.h"
#include "printing/printableArea.h"

namespace pq::pqEngine {
namespace {

using pqModel::TpqContent;
using pqModel::TpqTemplate;
using pqProgressor::TpqProgressor;

// Lays out the pages of a plan, one after the other, and stores them.
class PageGenerator {
 public:
  PageGenerator(const TpqTemplate& style, ReportData& data, TpqContent& content,
                const pqModel::PageSink& sink, SharedTotals& totals)
      : content_(content), sink_(sink), writer_(style, data, content, totals) {}

  void GeneratePage(const PlannedPage& page, int pageNo, const Bill& bill) {
    writer_.BeginBill(bill);
    position_.page = pageNo;
    position_.pageCount = content_.TotalPages;
    // Of the tables of a sheet, only the last shows the grand totals.
    for (size_t table = 0; table < page.tables.size(); ++table) {
      const bool isLast = table + 1 == page.tables.size();
      position_.showsGrandTotals = page.showsGrandTotals && isLast;
      position_.grandTotalsFollowOnSheet = page.showsGrandTotals && !isLast;
      EmitTable(page.tables[table]);
    }
    position_.showsGrandTotals = page.showsGrandTotals;
    position_.grandTotalsFollowOnSheet = false;
    // Its totals are those of the table before it, also on a page of its own.
    writer_.EmitBackCoverLines(position_, page.backCoverLines);
    if (page.showsGrandTotals) content_.ValuePages.insert(pageNo);
    ClosePage(pageNo);
  }

 private:
  void EmitTable(const PlannedTable& table) {
    position_.rowsOnPage = table.countedRows;
    position_.rowsSoFar = {table.rows.first, table.rows.first};
    position_.row = table.rows.IsEmpty() ? std::nullopt : std::optional(table.rows.first);
    if (table.hasHeader) {
      content_.AddSignatureLine(pqModel::SignaturePlace::kTop);
      writer_.EmitMasterLines(position_);
    }

    for (int row = table.rows.first; row < table.rows.end; ++row) {
      position_.row = row;
      position_.rowsSoFar.end = row + 1;
      writer_.EmitBodyLines(position_);
    }
    writer_.AddBlankLines(table.blankLines, table.countedRows);
    writer_.EmitFooterLines(position_);
  }

  void ClosePage(int pageNo) {
    if (content_.IsContinuous()) CutPaperToContent();
    if (!sink_ || !sink_(pageNo)) content_.StorePage(pageNo);
    writer_.ClearLines();
  }

  void CutPaperToContent() {
    content_.AddSignatureLine(pqModel::SignaturePlace::kBottom);
    pqModel::PageSettings& page = content_.Page;
    page.PageHeight = content_.ContentHeight();
    page.PaperWidth = pqPrinters::PixelsToTenthMM(page.PageWidth);
    page.PaperHeight = pqPrinters::PixelsToTenthMM(page.PageHeight);
    page.PaperName = pqModel::CustomPaperName();
  }

  TpqContent& content_;
  const pqModel::PageSink& sink_;
  BandWriter writer_;
  Position position_;
};

// A negative margin, which only a host's model or a file can give, lays the lines beside it past
// the paper's edge, where they are lost.
void RequireMarginsOnPaper(const pqModel::PageSettings& page) {
  const int margins[] = {page.LeftMarginMM, page.TopMarginMM, page.RightMarginMM,
                         page.BottomMarginMM};
  if (std::ranges::none_of(margins, [](int margin) { return margin < 0; })) return;
  throw Exception(Format("页边距不能小于 0：左右边距 %d + %d 毫米，上下边距 %d + %d 毫米"_t,
                         page.LeftMarginMM, page.RightMarginMM, page.TopMarginMM,
                         page.BottomMarginMM));
}

// Margins that meet leave no room to lay a row on, whichever road the style came by: each page
// would carry its lines below the bottom margin, or past the paper. Continuous paper is cut to its
// lines, so there only the sides can leave no room. A paper without a size is not judged here.
void RequireRoomInsideMargins(const TpqTemplate& style) {
  const pqModel::PageSettings& page = style.Page;
  RequireMarginsOnPaper(page);
  if (page.PaperWidth <= 0 || page.PaperHeight <= 0) return;
  pqPrinters::TpqPageSetting setting;
  setting.Width = page.PaperWidth;
  setting.Height = page.PaperHeight;
  setting.SetMargin(pqPrinters::kLeftMargin, page.LeftMarginMM);
  setting.SetMargin(pqPrinters::kRightMargin, page.RightMarginMM);
  if (!style.IsContinuous()) {
    setting.SetMargin(pqPrinters::kTopMargin, page.TopMarginMM);
    setting.SetMargin(pqPrinters::kBottomMargin, page.BottomMarginMM);
  }
  pqPrinters::RequireRoomInsideMargins(setting);
}

void TakeOverSettings(const TpqTemplate& style, TpqContent& content) {
  content.Page = style.Page;
  content.Print = style.Print;
  content.Print.Expressions.clear();  // They would be stored with every page.
}

void ShowProgress(TpqProgressor& progress, int pageNo, const TpqContent& content) {
  if (content.Print.AutoCalLineCount) {
    progress.SetCaption(Format("正在处理第 %d 页"_t, pageNo));
  } else {
    progress.ShowPage("处理"_t, pageNo, content.TotalPages);
  }
  progress.StepIt();
}

}  // namespace

void GeneratePages(TpqTemplate& style, ReportData& data, TpqContent& content,
                   TpqProgressor* progress, const pqModel::PageSink& sink) {
  RequireRoomInsideMargins(style);
  const OnExit rewind([&] { data.Master().First(); });
  style.SplitBands();
  TakeOverSettings(style, content);

  const std::vector<Bill> bills = ListBills(data, style);
  SharedTotals totals;
  const PagePlan plan = PlanPages(style, data, bills, content, totals);
  content.TotalPages = static_cast<int>(plan.size());
  if (progress) progress->SetMax(content.TotalPages);

  PageGenerator generator(style, data, content, sink, totals);
  int pageNo = 0;
  for (const PlannedPage& page : plan) {
    generator.GeneratePage(page, ++pageNo, bills[page.bill]);
    if (progress) ShowProgress(*progress, pageNo, content);
  }
}

}  // namespace pq::pqEngine
