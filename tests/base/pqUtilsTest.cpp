#include "base/pqUtils.h"

#include <gmock/gmock.h>

#include "base/pqProgressor.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"

namespace pq::pqUtils {
namespace {

using testing::ElementsAre;

void WriteConfig(ByteView content) { files::ReplaceAtomically(ConfigFileName(), content); }

TEST(Config, ReadsTheFirstLineThatBeginsWithTheKey) {
  const std::pair<const char*, Text> cases[] = {
      {"limit=NO \t\r\nLIMIT=x\r\n", "NO"_t},
      {"LIMIT= NO\n", " NO"_t},
      {"LIMITX=a=b\nLIMIT=\n", "a=b"_t},
      {" LIMIT=1\nEND\nLIMIT=2", "2"_t},
      {"LIMIT\nLIMIT=1\n", {}},
  };
  for (const auto& [content, value] : cases) {
    WriteConfig(content);
    EXPECT_EQ(GetConfig("Limit"_t), value) << content;
    EXPECT_EQ(files::Read(ConfigFileName()), content);
  }
}

TEST(Config, ReadingAddsAKeyAndWritingNeverDoes) {
  WriteConfig("A=1\nend\nA=2");
  SetConfig("c"_t, "lost"_t);
  EXPECT_EQ(GetConfig("c"_t), Text());
  SetConfig("a"_t, "3"_t);
  EXPECT_EQ(files::Read(ConfigFileName()), "A=1\r\nA=3\r\nC=\r\nEND\r\n");
}

TEST(Config, AReadOnlyInstallationIsStillRead) {
  struct ReadOnly : files::FileSystem {
    Bytes Read(const Path& file) override { return real.Read(file); }
    void Write(const Path& file, ByteView, files::Durability) override { Remove(file); }
    void Append(const Path& file, ByteView, ByteView) override { Remove(file); }
    void Rename(const Path& file, const Path&) override { Remove(file); }
    void MakeFolder(const Path& folder) override { Remove(folder); }
    void Remove(const Path& path) override { throw files::EFileError({}, path, EROFS); }
    FileSystem& real = files::Current();
  } readOnly;
  WriteConfig("A=yes\nEND\n");
  const files::ScopedFileSystem scope(readOnly);
  EXPECT_FALSE(IsConfigYes("B"_t));
  EXPECT_THROW(SetConfig("A"_t, {}), files::EFileError);
  EXPECT_TRUE(IsConfigYes("A"_t));
}

TEST(Config, AMissingFileIsShownOnceUntilItIsBackAndIsNotMade) {
  test::ScriptedDesktop screen;
  files::Remove(ConfigFileName());
  EXPECT_EQ(GetConfig("A"_t), Text());
  EXPECT_FALSE(IsConfigYes("B"_t));
  EXPECT_THROW(SetConfig("A"_t, {}), files::EFileError);
  WriteConfig("A=1\n");
  EXPECT_EQ(GetConfig("A"_t), "1"_t);
  files::Remove(ConfigFileName());
  EXPECT_EQ(GetConfig("A"_t), Text());

  const std::string missing =
      "提示信息（GetConfig）配置文件" + ConfigFileName().native() + "打开错误";
  EXPECT_THAT(screen.Messages(), ElementsAre(missing, missing));
}

TEST(DataDir, StaysInsideTheInstallation) {
  EXPECT_EQ(TempDir(), test::Installation() / "data/temp/");
  SetDataDirName(" 账套\\錦 "_t);
  for (const Text& name : {"..\\x"_t, "a/../../x"_t, "/tmp"_t, " .. "_t}) {
    EXPECT_THROW(SetDataDirName(name), Exception) << name;
  }
  EXPECT_EQ(DataDir(), test::Installation() / "账套/錦/");
}

TEST(TemplateName, ReplacesTheFolderTheStyleNumberAndTheExtension) {
  const Text sixty = Text::Repeat('a', 60);
  const struct {
    Text name;
    int style;
    Text expected;
  } cases[] = {
      {"C:\\单据\\销售单.QVK"_t, 0, "销售单.QVK"_t}, {"/srv/v1.0/销售单"_t, 1, "销售单02.QVK"_t},
      {"销售单02.qvk"_t, 2, "销售单03.QVK"_t},       {"錦單2.QVK"_t, 99, "錦單2100.QVK"_t},
      {sixty + "bcdef12"_t, 0, sixty + "b.QVK"_t},   {sixty + "销售单12"_t, 0, sixty + ".QVK"_t},
      {sixty + "销b售12"_t, 0, sixty + ".QVK"_t},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeTemplateName(c.name, "QVK"_t, c.style), c.expected);
}

TEST(Watermark, TheHostsTextWinsOverTheConfiguredOne) {
  WriteConfig("WATERMARKTITLE= sample \nHIDEPREVIEWWATERMARK=yes\n");
  LoadWatermarkSettings();
  EXPECT_EQ(GetWatermarkText(), "sample"_t);
  EXPECT_FALSE(ShowPreviewWatermark());
  SetWatermarkText("试用"_t);
  SetTopLeftWatermark(true);
  LoadWatermarkSettings();
  EXPECT_EQ(GetWatermarkText(), "试用"_t);
  EXPECT_TRUE(TopLeftWatermark());
}

TEST(Watermark, RefusesAScrambledTextThatIsNotHexadecimal) {
  EXPECT_EQ(DecodeHexText("A"_t), Text());
  EXPECT_EQ(test::FailureOf([] { DecodeHexText("G100"_t); }), "“G100”错误");
  EXPECT_THROW(DecodeHexText("01-1"_t), EConvertError);
}

TEST(ParsePercent, GivesEveryZoomThatIsOffered) {
  const std::pair<Text, int> cases[] = {{"25%"_t, 25},  {" 75% "_t, 75}, {"300"_t, 300},
                                        {"24%"_t, 100}, {"301%"_t, 100}, {"整页"_t, 100},
                                        {" "_t, -1}};
  for (const auto& [text, percent] : cases) EXPECT_EQ(ParsePercent(text), percent) << text;
}

TEST(Progressor, FinishingTwiceLeavesTheOuterOperationBusy) {
  test::ScriptedDesktop screen;
  pqProgressor::TpqProgressor outer("正在准备"_t, 1);
  {
    pqProgressor::TpqProgressor inner("正在打印"_t, -5);
    inner.ShowPage("打印"_t, 3, 10);
    inner.Finish();
  }
  EXPECT_EQ(screen.Seen().progressCaptions.back(), "正在打印第 3 页(共 10 页)，请稍候 ...");
  EXPECT_EQ(screen.Seen().progressWindowsShown, 1);
  EXPECT_EQ(screen.Seen().cursor, desktop::Cursor::kHourGlass);
  outer.Finish();
  EXPECT_EQ(screen.Seen().cursor, desktop::Cursor::kDefault);
}

}  // namespace
}  // namespace pq::pqUtils
