#include "foundation/vlUtils.h"

#include <gmock/gmock.h>

#include "foundation/vlHelpUtils.h"
#include "foundation/vlIni.h"
#include "foundation/vlVersionInfo.h"
#include "foundation/vlWinUtils.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"

namespace pq {
namespace {

using namespace vlUtils;
using namespace vlWinUtils;
using test::FailureOf;
using testing::ElementsAre;
using testing::StartsWith;

Path MakeFile(const Path& name, ByteView content = "content") {
  const Path file = test::Sandbox() / name;
  ForceDir(file.parent_path());
  files::ReplaceAtomically(file, content);
  return file;
}

// A number held as text has one value, read whole, with or without thousands separators.
TEST(Utils, TellsNumbersFromOtherTextsAndReadsThemWhole) {
  const std::optional<double> none;
  const struct {
    Text text;
    std::optional<double> value;
    bool withoutLeadingZero;
  } cases[] = {{"-12.5"_t, -12.5, true},
               {"1,234.5"_t, 1234.5, true},
               {" 1,234 "_t, 1234, false},
               {"1,2,3,4"_t, 1234, true},
               {"0.5"_t, 0.5, true},
               {".5"_t, 0.5, true},
               {"-.5"_t, -0.5, true},
               {"5."_t, 5, true},
               {"-0"_t, -0.0, true},
               {"007"_t, 7, false},
               {" 7"_t, 7, false},
               {"\t12"_t, 12, true},
               {"1E5"_t, 1E5, true},
               {"1e+3"_t, 1000, true},
               {"1E-7"_t, 1E-7, true},
               {"5.55111512312578E-17"_t, 5.55111512312578E-17, true},
               {"2E15"_t, 2E15, true},
               {"1-2"_t, none, false},
               {"--1"_t, none, false},
               {"1,5"_t, none, false},
               {"12,3"_t, 123, true},
               {"1.2.3"_t, none, false},
               {"1e"_t, none, false},
               {"E5"_t, none, false},
               {"1e999"_t, none, false},
               {"+5"_t, none, false},
               {"0x10"_t, none, false},
               {Text::FromUtf8("１２３"), none, false},
               {"NaN"_t, none, false},
               {"Infinity"_t, none, false},
               {"12.50元"_t, none, false},
               {"1 234"_t, none, false},
               {"-"_t, none, false},
               {"."_t, none, false},
               {" "_t, none, false},
               {""_t, none, false},
               {Text::Repeat('1', 101), none, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(NumberOfText(c.text), c.value) << c.text;
    EXPECT_EQ(IsNumeric(c.text), c.value.has_value()) << c.text;
    EXPECT_EQ(IsNumeric(c.text, LeadingZero::kReject), c.withoutLeadingZero) << c.text;
  }
  EXPECT_EQ(TextToFloat("1,234.5"_t), 1234.5);
  EXPECT_EQ(VarToIntDef("x"_t, 7), 7);
  EXPECT_EQ(FailureOf([] { VarToIntDef(1E12); }), "值“1000000000000”不能转为Int类型");
  EXPECT_THROW(VarToFloatDef(Variant()), EConvertError);
}

TEST(Utils, RoundsHalfAwayFromZero) {
  EXPECT_EQ(RoundHalfAway(-0.5), -1);
  EXPECT_EQ(RoundToDigits(-2, 1.005), 1.01);
  EXPECT_EQ(RoundToDigits(0, -2.5), -3);
  EXPECT_EQ(RoundToDigits(2, 1250), 1300);
  EXPECT_THROW(RoundHalfAway(1E19), EConvertError);
}

TEST(Utils, GoesByWholeCharacters) {
  EXPECT_NO_THROW(CheckFileName("錦億"_t, "名称"_t));
  EXPECT_EQ(FailureOf([] { CheckFileName("a/b"_t, "名称"_t); }),
            "名称“a/b”无效，文件名不能含有以下字符：\r\\/:*?\"<>|");
  EXPECT_FALSE(EndsInHalfChar("a錦"_t));
  EXPECT_TRUE(EndsInHalfChar("a錦錦"_t.Left(4)));
}

TEST(Utils, TheBusyCursorNestsAndSurvivesAStrayEnd) {
  test::ScriptedDesktop screen;
  EndBusy();
  BeginBusy();
  { const BusyCursor inner; }
  EXPECT_EQ(screen.Seen().cursor, desktop::Cursor::kHourGlass);
  EndBusy();
  EXPECT_EQ(screen.Seen().cursor, desktop::Cursor::kDefault);
}

TEST(WinUtils, MovesAndCopiesWithoutLosingAFile) {
  const Path source = MakeFile("source", "new");
  const Path dest = MakeFile("dest", "old");
  EXPECT_FALSE(MoveFileReplace(source, dest, IfExists::kFail, OnError::kReturnFalse));
  EXPECT_THAT(
      FailureOf([&] { CopyFileChecked("missing", dest, IfExists::kReplace, OnError::kRaise); }),
      StartsWith("复制文件“missing”到"));
  EXPECT_EQ(files::Read(dest), "old");
  EXPECT_TRUE(MoveFileReplace(source, dest, IfExists::kReplace, OnError::kRaise));
  EXPECT_EQ(files::Read(dest), "new");
  EXPECT_FALSE(files::IsFile(source));
}

TEST(WinUtils, DeletesAFolderButNotWhatItLinksTo) {
  const Path folder = MakeFile("cache/page").parent_path();
  MakeFile("cache/sub/page");
  const Path outside = MakeFile("outside/kept");
  ClearFolder(folder);
  EXPECT_THAT(files::List(folder), ElementsAre("sub"));
  std::filesystem::create_directory_symlink(outside.parent_path(), folder / "link");
  DeleteFolder(folder, RemoveSelf::kYes);
  EXPECT_FALSE(files::IsFolder(folder));
  EXPECT_TRUE(files::IsFile(outside));
}

TEST(WinUtils, OpensAWorkbookInTheRegisteredProgramOrTheUsersOwn) {
  test::ScriptedDesktop screen(test::ScriptedDesktop::Windows::kOffscreen);
  const Path book = MakeFile("a \"b\".xls");
  OpenExcelFile(book);
  EXPECT_THAT(screen.Seen().opened, ElementsAre(book));
  EXPECT_THAT(FailureOf([&] { OpenExcelFile(book, MustUseExcel::kYes); }),
              StartsWith("在系统注册表中找不到"));

  const Path program = MakeFile("office/calc");
  const registry::Key classes(registry::Hive::kLocalMachine, "Software\\Classes"_t);
  classes.Subkey("Excel.Application\\CLSID"_t).Write({}, "{1}"_t);
  classes.Subkey("CLSID\\{1}\\LocalServer"_t).Write({}, FromPath(program) + " /automation"_t);
  OpenExcelFile(book);
  EXPECT_THAT(screen.Seen().started, ElementsAre(ElementsAre(program, book)));
}

TEST(Help, OpensTheTopicsPageOrSaysWhyNot) {
  test::ScriptedDesktop screen;
  vlHelpUtils::ShowHelp("printhlp.chm"_t);
  vlHelpUtils::ShowHelp("PRINTHLP.chm::/Expressions.htm"_t);
  const Path help = test::Installation() / "help";
  EXPECT_THAT(screen.Seen().opened, ElementsAre(help / "index.htm", help / "Expressions.htm"));
  screen.FailToStart("没有浏览器"_t);
  vlHelpUtils::ShowHelp("printhlp.chm"_t);
  EXPECT_THAT(screen.Messages(), ElementsAre("帮助文件不能使用！（错误：没有浏览器）"));
}

TEST(Ini, ConvertsBetweenTextsAndNumbers) {
  vlIni::TvlIni ini;
  const Text& section = vlIni::ReportSection();
  ini.WriteInteger(section, "Port"_t, 0);
  ini.WriteString(section, "Count"_t, "many"_t);
  ini.WriteBool(section, "Ruler"_t, false);
  EXPECT_EQ(ini.ReadInteger(section, "Port"_t, 81), 0);
  EXPECT_EQ(ini.ReadInteger(section, "Count"_t, 100), 100);
  EXPECT_FALSE(ini.ReadBool(section, "Ruler"_t, true));
  EXPECT_EQ(registry::Key(registry::Hive::kCurrentUser, "Software\\Merid\\Vorel\\Report"_t)
                .Read("Ruler"_t),
            registry::Value("0"_t));
}

TEST(Ini, WithoutAPlaceToWriteReadsDefaultsAndRefusesWrites) {
  setenv("XDG_CONFIG_HOME", MakeFile("no-folder").c_str(), 1);
  vlIni::TvlIni ini;
  EXPECT_EQ(ini.ReadInteger("Report"_t, "Port"_t, 81), 81);
  EXPECT_THROW(ini.WriteInteger("Report"_t, "Port"_t, 1), registry::ERegistryException);
}

TEST(Crypter, DecryptsWhatItEncrypts) {
  vlCrypter::TvlCrypter crypter;
  EXPECT_EQ(crypter.Algorithm().Decrypt(crypter.Algorithm().Encrypt("单据 1"_t)), "单据 1"_t);
  EXPECT_EQ(FailureOf([&] { crypter.Algorithm().Decrypt("ZZ00"_t); }), "密文错误");
}

TEST(VersionInfo, ComesFromTheFileWithoutLoadingIt) {
  using namespace vlVersionInfo;
  const TvlVersionInfo program("/proc/self/exe");
  EXPECT_EQ(program.Translation, "080403a8"_t);
  EXPECT_EQ(program.GetValueByIndex(2), GetFileVersion());
  EXPECT_GT(program.FileVersion[0], 0);

  const TvlVersionInfo cut(MakeFile("cut.so", files::Read("/proc/self/exe").substr(0, 5000)));
  EXPECT_EQ(cut.GetValue("FileVersion"_t), "N/A"_t);
  EXPECT_EQ(cut.GetValueByIndex(2), Text());
  EXPECT_THAT(ParseVersion("1.2.x.4"_t), ElementsAre(1, 2, 0, 4));
  EXPECT_EQ(FailureOf([] { ParseVersion("1.2.3"_t); }), "“1.2.3”不是正确的版本号");
}

}  // namespace
}  // namespace pq
