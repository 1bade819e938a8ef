// A style printed after another in the same report takes nothing from it.
#include "facade/reportFixture.h"
#include "support/pdf.h"
#include "support/styleStreams.h"
#include "support/tables.h"

namespace pq::pqFacade {
namespace {

using test::MakePacket;

TEST_F(Report, PrintsAnOldStyleAfterANewOneWithNothingOfTheNewOne) {
  SaveStyle(1, [](pqModel::TpqTemplate& style) {
    style.Print.OnePage = true;
    style.Print.Expressions = {{"双倍"_t, "金额*2"_t, static_cast<int>(table::FieldType::kFloat)}};
  });
  // One constant cell, in the oldest version, which holds neither option.
  Engine().GetTemplateStore().SaveStyle(Engine().TemplateName(), 0, "基本样式"_t,
                                        test::streams::LegacyLayout(0xAA55));

  report_->SetDetailData(test::Packet(MakePacket({"品名", "金额"}, {{"货1", "1"}})));
  report_->SetStyleIndex(1);
  report_->Print();
  EXPECT_EQ(report_->GetResult(), 1001) << test::LastError(*report_);

  report_->SetDetailData(test::Packet(MakePacket({"品名"}, {{"货1"}})));
  report_->SetStyleIndex(0);
  report_->Print();
  EXPECT_EQ(report_->GetResult(), 1000) << test::LastError(*report_);

  ASSERT_EQ(test::PrintedFiles().size(), 2u);
  const Path old = test::PrintedFiles()[1];
  EXPECT_THAT(test::PdfPageTexts(old), testing::ElementsAre("金额\n"));
  const Size a4 = test::PdfPageSizes(old).at(0);
  EXPECT_NEAR(a4.width, 2100, 2);
  EXPECT_NEAR(a4.height, 2970, 2);
}

}  // namespace
}  // namespace pq::pqFacade
