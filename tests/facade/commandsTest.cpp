/*
 * Sends named commands with JSON parameters through VorelInvoke, and some calls straight to the
 * report, then checks the stored style, the message boxes and the printed text. The commands share
 * state between calls: CreateReport starts a style, AddLine adds a line to it, AddCell fills that
 * line, and EndReport stores the style and lets go of the report. Their order therefore matters,
 * and a cell sent without a line is dropped. Failures of a command arrive as desktop messages, not
 * as return values.
 */
#include "facade/reportFixture.h"
#include "platform/files/files.h"
#include "pq/exports.h"
#include "support/sandbox.h"
#include "support/styles.h"

namespace pq::pqFacade {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Commands = Report;

// The text goes into the JSON unescaped, so it must hold no quotes or backslashes. Width is given
// because AddCell refuses a cell without it.
void AddCell(const std::u16string& text) {
  VorelInvoke(u"AddCell", (uR"({"Width":100,"Text":")" + text + uR"("})").c_str());
}

TEST_F(Commands, BuildAndStoreAStyle) {
  // Command names ignore case, and the style is later opened as 入库单, without the ending.
  VorelInvoke(u"createreport", uR"({"TemplateName":"入库单.QVK","Orientation":0})");
  VorelInvoke(u"SetReportMargin", uR"({"Top":15})");
  VorelInvoke(u"AddLine", uR"({"CellCount":2})");
  VorelInvoke(u"SetLineHeight", uR"({"Value":40})");
  VorelInvoke(u"AddCell", uR"({"Text":"没有宽度"})");
  VorelInvoke(u"AddCell",
              uR"({"Text":"甲","Width":120,"FontSize":14,"TopLine":true,
                               "TopLineWidth":2,"Decimal":2,"HorzAlign":2})");
  // With a CellCount of 2 the line takes 甲, 乙 and 丙. The fourth cell is dropped without a message.
  for (const auto* text : {u"乙", u"丙", u"太多"}) AddCell(text);
  VorelInvoke(u"EndLine", u"");
  // Neither a second EndLine nor its unreadable parameters bring up a message.
  VorelInvoke(u"EndLine", u"not JSON");
  VorelInvoke(u"EndReport", u"");
  EXPECT_FALSE(CurrentReport());
  EXPECT_THAT(desktop_.Messages(), ElementsAre("AddCell时出错！数据中没有“Width”"));

  IpqTemplateIntf* style = nullptr;
  report_->OpenTemplate("入库单"_t.Gbk().c_str(), &style);
  ASSERT_EQ(test::TextsOf(Engine().Template()), (test::CellTexts{{"甲", "乙", "丙"}}));
  // Just the top margin was set, and the other three keep 20.
  EXPECT_EQ(Engine().Template().GetMarginsMM(), (Rect{20, 15, 20, 20}));
  EXPECT_EQ(style->GetLine(0)->GetHeight(), 40);
  const auto properties = [&](int index) {
    IpqCellIntf& cell = *style->GetLine(0)->GetCell(index);
    return std::vector<int>{cell.GetWidth(),           cell.GetFontSize(),
                            cell.GetTopLineVisible(),  cell.GetTopLineWidth(),
                            cell.GetLeftLineVisible(), cell.GetNumberFormat(),
                            cell.GetHorzAlign(),       cell.GetVertAlign()};
  };
  EXPECT_THAT(properties(0), ElementsAre(120, 14, true, 2, false, 2, 2, 1));
  // The values of a cell that was given nothing but a width and a text.
  EXPECT_THAT(properties(1), ElementsAre(100, 9, false, 1, false, -1, 0, 1));
}

TEST_F(Commands, ForgetALineThatAPrintHasReplaced) {
  VorelLoadData(test::BillJson("A1", 1).c_str(), 0);
  VorelInvoke(u"CreateReport", uR"({"TemplateName":"入库单","Orientation":0})");
  VorelInvoke(u"AddLine", uR"({"CellCount":5})");
  VorelInvoke(u"EndLine", u"");
  VorelInvoke(u"PrintWithoutDialog", u"");
  // The print has put the document's style in place of the one being built, so the line from
  // AddLine is gone and 甲 must not turn up in the second job. With a CellCount of 5, a full line
  // cannot be what keeps it out.
  AddCell(u"甲");
  VorelInvoke(u"PrintWithoutDialog", u"");
  EXPECT_EQ(test::PrintedTexts(), test::JobTexts(2, {"销售单 A1\n货1\n"}));
}

TEST_F(Commands, AnswerOnlyTheVersionQuestion) {
  const char16_t* const answer = VorelInvoke(u"GetVersionInfo", u"");
  EXPECT_THAT(FromHostText(answer).ToUtf8(),
              testing::EndsWith("\r\nPressel所在目录: " + test::Installation().native() + "/"));
  // Compares the pointers, not the texts: asking again returns the same buffer.
  EXPECT_EQ(VorelInvoke(u"GetVersionInfo", u""), answer);
  EXPECT_EQ(std::u16string(VorelInvoke(u"NoSuchCommand", u"")), u"");
  AddCell(u"无处可放");
  EXPECT_THAT(desktop_.Messages(), testing::IsEmpty());

  // An array is valid JSON but no parameter object, so the answer is empty and a message follows.
  EXPECT_EQ(std::u16string(VorelInvoke(u"GetVersionInfo", u"[]")), u"");
  VorelInvoke(u"AddLine", u"");
  VorelInvoke(u"Print", u"");
  EXPECT_THAT(desktop_.Messages(),
              ElementsAre(HasSubstr("GetVersionInfo时出错！"), HasSubstr("AddLine时出错！"),
                          "Print时出错！字段“样式名称”不存在"));
}

TEST_F(Commands, RefuseADocumentWithoutAStyleName) {
  // The field exists but its row has no value, which gives other messages than the missing field
  // in the test above.
  files::ReplaceAtomically(pqUtils::DataDir() / "table_b.xml",
                           R"(<DATAPACKET><METADATA><FIELDS><FIELD attrname="样式名称"
                              fieldtype="string" WIDTH="9"/></FIELDS></METADATA>
                              <ROWDATA><ROW/></ROWDATA></DATAPACKET>)");
  VorelInvoke(u"Print", u"");
  EXPECT_THAT(desktop_.Messages(),
              ElementsAre("无效的打印样式文件名称！", "打印时出错！传入报表名不能为空"));
}

TEST_F(Commands, ExportTheSavedDocumentAndGiveTheOwnerWindowBack) {
  VorelLoadData(test::BillJson("A1", 1).c_str(), 0);
  desktop_.SetForegroundWindow(77);
  report_->SetAppHandle(5);
  report_->SetAppHandle(-1);

  report_->ExportDataToFile("");
  EXPECT_EQ(report_->GetResult(), -1);
  EXPECT_EQ(test::LastError(*report_), "导出路径名为空");
  // Neither the later -1 nor the foreground window 77 may take the place of 5 once the export has
  // failed.
  EXPECT_EQ(desktop::OwnerWindow(), 5u);

  const Path file = test::Sandbox() / "销售.xls";
  const Text params = Format(R"({"ExportFullName":"%s"})"_t, FromPath(file));
  report_->Invoke("ExportDataByName", params.Gbk().c_str());
  EXPECT_EQ(report_->GetResult(), 0);
  EXPECT_TRUE(files::IsFile(file));
  // The export that failed for want of a path is not counted.
  EXPECT_EQ(report_->GetExportTimes(), 1);
}

TEST_F(Report, TakesItsWatermarkFromScrambledSettings) {
  // WatermarkTitle=样张, as docs/settings.md scrambles it with the seed 7.
  report_->SetWatermarkConfig(test::WideText(u"07576DF71BA0AA17A536AB7B36B40BD7462D2239"));
  EXPECT_EQ(pqUtils::GetWatermarkText(), "样张"_t);
  // Text that is not scrambled is refused and not taken as settings.
  EXPECT_THROW(report_->SetWatermarkConfig(test::WideText(u"plain")), Error);
}

}  // namespace
}  // namespace pq::pqFacade
