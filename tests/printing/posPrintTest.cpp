/*
 * Checks how a bill is handed to a POS library and how its settings are read. Each test installs
 * the library in the variant it needs, calls PosPrint through Send and then compares the calls and
 * packets the library recorded. Installing comes first, since without the library a print is
 * refused and a design fails.
 */
#include <gmock/gmock.h>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/library/library.h"
#include "printing/pqPOSPrint.h"
#include "support/failure.h"
#include "support/posLibrary.h"
#include "support/sandbox.h"

namespace pq::pqPOSPrint {
namespace {

using testing::ElementsAre;

// The two blocks have distinct contents, so the recorded packets show which one went with which
// step.
bool Send(PosAction action, const Text& layout = "销售单02.dat"_t) {
  return PosPrint(layout, Variant::Blob{"master"}, Variant::Blob{"detail"}, action);
}

TEST(PosPrint, HandsABillOverInThreeSteps) {
  test::InstallPosLibrary();
  test::TurnPosPrintingOn();
  desktop::SetOwnerWindow(77);
  EXPECT_TRUE(PosPrintAvailable());
  SetPosPrintLimit(1);
  SetPosPrintLimitTimes(4);

  EXPECT_TRUE(Send(PosAction::kPrint));

  EXPECT_THAT(test::PosCalls(),
              ElementsAre("SetIsPrintLimit 1", "SetPrintBillLimitTimes 4", "SetDesignTableCount 1",
                          "PosTillo 77 销售单02.dat 1 print", "PosTillo 77 销售单02.dat 2 print",
                          "PosTillo 77 销售单02.dat 3 print"));
  // The steps must carry master, detail and master again, in that order.
  EXPECT_EQ(test::PosPacket(1) + test::PosPacket(2) + test::PosPacket(3), "masterdetailmaster");
  EXPECT_EQ(GetPosPrintCount(), 1);
}

// Without the optional entry points the limit is not passed on and the count stays 0, yet the bill
// is still attempted. Step 1 fails, so steps 2 and 3 must not be called.
TEST(PosPrint, AFailedStepEndsTheBillAndOptionalEntryPointsMayBeMissing) {
  test::InstallPosLibrary(test::PosLibrary::kWithoutOptional);
  test::TurnPosPrintingOn();
  test::FailPosStep(1);
  SetPosPrintLimit(0);
  EXPECT_FALSE(Send(PosAction::kPrint));
  EXPECT_THAT(test::PosCalls(), ElementsAre("PosTillo 0 销售单02.dat 1 print"));
  EXPECT_EQ(GetPosPrintCount(), 0);
}

TEST(PosPrint, DesignWorksWhilePrintingIsOffAndKeepsAnExistingLayout) {
  EXPECT_FALSE(Send(PosAction::kPrint));  // Without a library, too.
  test::InstallPosLibrary();
  const Path layout = test::Installation() / "data" / "销售单02.dat";

  // Design creates an empty layout file if there is none. The second call must leave the user's
  // content alone.
  EXPECT_TRUE(Send(PosAction::kDesign));
  EXPECT_EQ(files::Read(layout), "");
  files::ReplaceAtomically(layout, "designed");
  EXPECT_TRUE(Send(PosAction::kDesign));
  EXPECT_EQ(files::Read(layout), "designed");

  // The backslash form would lead out of the data folder; it is refused before a file is created.
  EXPECT_THROW(Send(PosAction::kDesign, "..\\outside.dat"_t), Exception);
  EXPECT_FALSE(files::IsFile(test::Installation() / "outside.dat"));
}

TEST(PosPrint, ReportsAMissingLibraryAndAMissingEntryPoint) {
  // Runs against no file, a file that is no library and a library without PosTillo. Each call
  // tries to load again, so an earlier failure must not be remembered.
  const auto design = [] { Send(PosAction::kDesign); };
  EXPECT_FALSE(PosPrintAvailable());
  EXPECT_EQ(test::FailureOf(design), "无法加载 Tillo.dll，文件或文件夹不存在");
  files::ReplaceAtomically(library::FileOf(test::Installation(), "Tillo.dll"_t), "no library");
  EXPECT_THAT(test::FailureOf(design),
              testing::AllOf(testing::StartsWith("无法加载 Tillo.dll，"),
                             testing::HasSubstr("libtillo.so: file too short")));
  test::InstallPosLibrary(test::PosLibrary::kWithoutRequired);
  EXPECT_EQ(test::FailureOf(design), "Tillo.dll 无法获取 PosTillo 方法入口");
}

TEST(PosPrint, ReadsThePosTypeOfItsOwnSection) {
  // A byte order mark, letter case and spaces round the equals sign are tolerated. A key in
  // another section, a commented one, a longer key and a value that is no number all leave the
  // type at 0.
  const std::pair<const char*, int> cases[] = {
      {"\xEF\xBB\xBF[pos_print]\n POS_TYPE = 3 \n", 3},
      {"[OTHER]\npos_type=1\n[POS_PRINT]\n;pos_type=2\npos_type2=4\n", 0},
      {"[POS_PRINT]\r\npos_type=yes\r\n", 0},
  };
  for (const auto& [content, type] : cases) {
    files::ReplaceAtomically(test::Installation() / "Posini.ini", content);
    EXPECT_EQ(ReadPosType(), type) << content;
  }
}

}  // namespace
}  // namespace pq::pqPOSPrint
