/*
 * Checks how report styles are compared and exchanged between a local store and a template server.
 * AnalyseAllStyles or AnalyseStyle fills Items with one row per style or pair, and TransferTicked
 * then uploads or downloads the ticked rows. ZOVOLocal.xml remembers the committed version and
 * checksum of local styles and which server style they belong to; the next comparison rests on it.
 * Most tests therefore analyse, transfer and analyse again.
 */
#include <gmock/gmock.h>

#include "base/pqUtils.h"
#include "foundation/vlNetUtils.h"
#include "platform/files/files.h"
#include "platform/sql/database.h"
#include "store/exchange/styleExchange.h"
#include "support/failure.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"
#include "support/styles.h"
#include "support/templateServer.h"

namespace pq::exchange {
namespace {

using namespace pqXMLTemplate;
using enum TransferState;
using enum Direction;
using test::FailureOf;
using test::TemplateServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Different titles give different bytes, so a test can tell whose style it finds.
Bytes StyleTitled(const std::string& title) { return test::MakeStyle({{title}})->SaveToStream(); }

Path ListFile() { return pqUtils::DataDir() / "ZOVOLocal.xml"; }

// Each item's caption and status.
std::vector<std::string> Rows(const StyleExchange& exchange) {
  std::vector<std::string> rows;
  for (const TpqItemData& item : exchange.Items) {
    rows.push_back((item.Caption() + " "_t + item.comparison.Status).ToUtf8());
  }
  return rows;
}

TEST(ExchangeList, IsWrittenOnlyWhenModifiedAndKeepsItsTimes) {
  TpqXMLTemplate list;
  list.FileName = ListFile().filename();
  list.Load();
  EXPECT_EQ(list.FindStyle("Sales"_t, 2), nullptr);
  // The name is cut down to "Sales" before it is stored. Creating an entry does not by itself
  // count as a modification, so the next save writes no file.
  TpqTemplateStyleEntity* style = list.FindStyle("Sales.QVK.bak"_t, 2, CreateIfMissing::kYes);
  EXPECT_EQ(style->GetVersionText(), "0.0 ()"_t);
  list.SaveIfModified();
  EXPECT_FALSE(files::IsFile(ListFile()));

  style->SetStyleName("\"三联\" 1:2"_t);
  // The checksum is the MD5 of the bytes, written as lower-case hex.
  style->CheckSum = TpqXMLTemplate::StreamCheckSum("abc");
  // A control character is not allowed in XML; it is written as a space.
  style->LastAuthor = "PC\x01X"_t;
  // The number is shown in tenths: 12 becomes 1.2, and 1 would be 0.1.
  style->SetCommittedVersion(12);
  style->CommittedTime = "2024-05-01 13:45:10"_t;
  // Changing the entry's fields does not mark the list, so without this call SaveIfModified would
  // write nothing.
  list.SetModified();
  list.SaveIfModified();
  EXPECT_EQ(Text::FromGbk(files::Read(ListFile())).ToUtf8(), R"(<?xml version="1.0" encoding="GBK"?>
<Templates>
  <Template TemplateName="Sales" StyleIndex="0">
    <Style StyleIndex="2" StyleName="&quot;三联&quot; 1:2" CheckSum="900150983cd24fb0d6963f7d28e17f72" LastAuthor="PC X" CommittedVersion="12" CommittedTime="2024-05-01 13:45:10"/>
  </Template>
</Templates>
)");
  list.Load();
  EXPECT_EQ(list.FindStyle("SALES"_t, 2)->GetVersionText(), "1.2 (2024-05-01 13:45:10)"_t);
}

TEST(ExchangeList, KeepsDescriptionsWholeAndReadsEntries) {
  // Index 2 is shown to the user as 3, so only a leading "3:" is taken for the style's own number.
  // "12:00" is a time and stays.
  const std::pair<const char*, const char*> cases[] = {{"时间 12:00", "时间 12:00"},
                                                       {"3:Invoice:A", "Invoice:A"},
                                                       {"12:00 班", "12:00 班"},
                                                       {"", ""}};
  TpqXMLTemplate list;
  for (const auto& [stored, read] : cases) {
    list.LoadFromString(Format(R"(<Templates><Template TemplateName="A">)"
                               R"(<Style StyleIndex="2" StyleName="%s"/></Template></Templates>)"_t,
                               Text::FromUtf8(stored)));
    TpqTemplateStyleEntity* style = list.FindStyle("A"_t, 2);
    EXPECT_EQ(style->StyleName(), Text::FromUtf8(read)) << stored;

    // A description that itself begins with "3:" must survive saving and loading whole, unlike the
    // same text in an older entry read above.
    style->SetStyleName(Text::FromUtf8(stored));
    list.LoadFromString(Text::FromGbk(list.SaveToStream()));
    EXPECT_EQ(list.FindStyle("A"_t, 2)->StyleName(), Text::FromUtf8(stored)) << stored;
  }
}

TEST(ExchangeDecision, FollowsFromTheVersionsAndCheckSums) {
  // Marks a side that has no entry; CompareStyle then gets a null pointer for it. A version of 0
  // is an entry that has not been uploaded.
  constexpr int kNone = -1;
  const struct {
    int local, shared;
    bool same;
    const char* status;
    TransferState download, upload;
  } cases[] = {
      {kNone, 1, false, "本机没有，中心有", kAtOnce, kRefuse},
      {0, kNone, false, "本机没上传过，中心没有", kRefuse, kAtOnce},
      {0, 1, true, "本机没上传过，中心有", kAskFirst, kAskFirst},
      {1, kNone, false, "本机上传过，中心没有", kRefuse, kAtOnce},
      {1, 2, true, "本机较老，但与共享内容一样", kAtOnce, kAtOnce},
      {1, 2, false, "本机较老，与共享内容不一样", kAskFirst, kAskFirst},
      {2, 1, true, "本机较新，与共享内容一样", kAtOnce, kAtOnce},
      {2, 1, false, "本机较新，并且内容已修改", kAskFirst, kAtOnce},
      {2, 2, true, "版本一样，内容也一样", kAskFirst, kAskFirst},
      {2, 2, false, "版本一样，但内容已修改", kAskFirst, kAskFirst},
  };
  for (const auto& expected : cases) {
    TpqTemplateStyleEntity local, shared;
    local.SetCommittedVersion(expected.local);
    local.CheckSum = "ab"_t;
    shared.SetCommittedVersion(expected.shared);
    // The local checksum is "ab", so the equal case also shows that letter case does not count.
    shared.CheckSum = expected.same ? "AB"_t : "cd"_t;
    const Comparison found = CompareStyle(expected.local == kNone ? nullptr : &local,
                                          expected.shared == kNone ? nullptr : &shared);
    EXPECT_EQ(found.Status.ToUtf8(), expected.status);
    EXPECT_EQ(found.DownloadState, expected.download) << expected.status;
    EXPECT_EQ(found.UploadState, expected.upload) << expected.status;
  }
}

// Joins one store, one server and one exchange. The exchange refers to the store, so the store is
// declared before it and destroyed after it.
class Exchange : public testing::Test {
 protected:
  Exchange() { exchange.Server = {"127.0.0.1"_t, server.Port()}; }

  // Ticks every row and passes pointers into Items, so Items must not be filled anew while the
  // transfer runs. The empty callback ignores the progress.
  static void TransferAll(StyleExchange& from, Direction direction) {
    std::vector<TpqItemData*> rows;
    for (TpqItemData& item : from.Items) {
      item.ticked = true;
      rows.push_back(&item);
    }
    from.TransferTicked(direction, rows, [](const TpqItemData&) {});
  }

  void Store(const Text& name, std::initializer_list<int> indexes) {
    for (const int index : indexes) store.SaveStyle(name, index, "本机"_t, mine);
  }

  test::ScriptedDesktop desktop;
  TemplateServer server;
  pqStore::TpqDAOStore store;
  StyleExchange exchange{store};
  const Bytes mine = StyleTitled("本机的");
  const Bytes theirs = StyleTitled("共享的");
};

// Takes a style from one installation to the server and from there to a second one, and ends with
// both sides recognised as equal.
TEST_F(Exchange, TwoInstallationsShareAStyle) {
  Store("销售单"_t, {0});
  const Path other = test::Installation() / "other";
  // Copied before style 1 is saved, so the second installation starts without it.
  std::filesystem::copy(pqUtils::DataDir(), other);
  const Text description = "\"三联\", 时间 12:00"_t;
  store.SaveStyle("销售单"_t, 1, description, theirs);
  store.SavePosData("销售单"_t, 1, "layout");
  exchange.AnalyseAllStyles();
  // Comparing alone must not write the list; only a transfer does.
  EXPECT_FALSE(files::IsFile(ListFile()));
  TransferAll(exchange, kUpload);
  // The caption counts from 1, so index 1 appears as 2. Its first upload gives version 1, shown as
  // 0.1.
  EXPECT_EQ(exchange.Items.at(0).Caption(), "销售单 (2:\"三联\", 时间 12:00)"_t);
  EXPECT_EQ(server.Find("销售单"_t, 1)->name, description);
  EXPECT_THAT(exchange.Items[0].comparison.MyVersion.ToUtf8(), StartsWith("0.1 (2"));

  // The folder must be changed before the second store is made, so that the store works on the
  // copy.
  pqUtils::SetDataDirName("other"_t);
  pqStore::TpqDAOStore otherStore;
  StyleExchange second(otherStore);
  second.Server = exchange.Server;
  second.AnalyseAllStyles();
  TransferAll(second, kDownload);
  EXPECT_THAT(desktop.Messages(), ElementsAre("上传成功", "下载成功"));
  EXPECT_EQ(otherStore.LoadStyle("销售单"_t, 1), theirs);
  EXPECT_EQ(otherStore.GetStyleList("销售单"_t).at(1), "2:"_t + description);
  EXPECT_EQ(files::Read(other / "销售单02.dat"), "layout");
  // The author is the computer name of whoever uploaded the style, in the GBK encoding of the
  // file.
  EXPECT_THAT(files::Read(other / "ZOVOLocal.xml"),
              HasSubstr(vlNetUtils::GetComputerName().Gbk() + "\" CommittedVersion=\"1\""));
  second.AnalyseAllStyles();
  // One row for two local styles: the basic style at index 0 was not offered.
  ASSERT_EQ(second.Items.size(), 1u);
  EXPECT_EQ(second.Items[0].comparison.Status, "版本一样，内容也一样"_t);
}

TEST_F(Exchange, ComparingAndUploadingLeaveTheSelectedStyleAlone) {
  Store("销售单"_t, {0, 1, 2});
  // Set after the styles are saved, so the selection to be preserved is known.
  store.SetStyleIndex("销售单"_t, 0);
  exchange.AnalyseAllStyles();
  TransferAll(exchange, kUpload);
  EXPECT_THAT(desktop.Messages(), ElementsAre("上传成功"));
  EXPECT_EQ(store.GetStyleIndex("销售单"_t), 0);
}

TEST_F(Exchange, ReplacesAStyleOnlyWithTheUsersConsent) {
  Store("A.B.QVK"_t, {0, 1});
  store.SavePosData("A.B.QVK"_t, 1, "layout");
  // The server knows the template without its ".QVK" ending; the exchange has to match the two
  // names.
  server.Put("A.B"_t, 1, {.reportData = theirs});
  exchange.AnalyseStyle("A.B.QVK"_t, 1, "2:比例 1:2"_t);
  // Both sides have the style and the local one was not uploaded, so the download has to ask.
  // After "no" the question is the only message: nothing was changed and no success is reported.
  desktop.WillAnswer(desktop::Answer::kNo);
  TransferAll(exchange, kDownload);
  EXPECT_EQ(store.LoadStyle("A.B.QVK"_t, 1), mine);
  EXPECT_THAT(desktop.Messages(),
              ElementsAre("A.B (2:比例 1:2) 本机没上传过，中心有，您确定下载吗？"));

  desktop.WillAnswer(desktop::Answer::kYes);
  TransferAll(exchange, kDownload);
  EXPECT_EQ(store.LoadStyle("A.B.QVK"_t, 1), theirs);
  EXPECT_EQ(store.GetStyleList("A.B.QVK"_t).at(1), "2:比例 1:2"_t);
  // The server's style brings no POS layout, and that must not erase the local one.
  EXPECT_EQ(store.LoadPosData("A.B.QVK"_t, 1), "layout");
}

TEST_F(Exchange, ANewStyleTakesTheNextFreeIndex) {
  Store("连号"_t, {0, 1});
  // With 0 and 2 in use the new style goes to 3. The gap at 1 is not filled, and 2 keeps its
  // content. With 0 and 1 it goes to 2, and for an unknown template to 0.
  Store("缺号"_t, {0, 2});
  for (const Text& name : {"连号"_t, "缺号"_t, "全新"_t}) {
    // The server's style 0 gives no row. Otherwise the new template would hold this content and
    // not that of style 4.
    server.Put(name, 0, {.reportData = mine});
    server.Put(name, 4, {.reportData = theirs});
  }
  exchange.AnalyseAllStyles();
  TransferAll(exchange, kDownload);
  // Rows that exist only here cannot be downloaded. They are collected in one message, and the
  // other rows are still carried out.
  EXPECT_THAT(desktop.Messages(), ElementsAre("连号 (2:本机) 本机没上传过，中心没有，不能下载\r"
                                              "缺号 (3:本机) 本机没上传过，中心没有，不能下载"));
  EXPECT_EQ(store.LoadStyle("连号"_t, 2), theirs);
  EXPECT_EQ(store.LoadStyle("缺号"_t, 2), mine);
  EXPECT_EQ(store.LoadStyle("缺号"_t, 3), theirs);
  EXPECT_EQ(store.LoadStyle("全新"_t, 0), theirs);

  // The row still leads to that style.
  desktop.WillAnswer(desktop::Answer::kYes);
  exchange.TransferTicked(kUpload, {&exchange.Items.at(2)}, [](const TpqItemData&) {});
  // Index 4 is the server's own, not the one the style was saved under here. Version 2 shows that
  // the existing style was replaced and no second one created.
  const auto uploaded = server.Find(exchange.Items[2].TemplateName, 4);
  EXPECT_EQ(uploaded->version, 2);
  EXPECT_EQ(uploaded->reportData, theirs);
}

// Local index and server index may differ: style 4 of the server lands at 2 here, and style 3 at
// 0. The list stores the server's index as SharedStyleIndex, and comparisons and uploads must go
// by it.
TEST_F(Exchange, AStyleDownloadedUnderAnotherIndexStaysPairedWithItsSource) {
  Store("连号"_t, {0, 1});
  server.Put("连号"_t, 4, {.name = "四"_t, .reportData = theirs});
  server.Put("全新"_t, 3, {.name = "三"_t, .reportData = theirs});
  exchange.AnalyseAllStyles();
  TransferAll(exchange, kDownload);
  ASSERT_EQ(store.LoadStyle("连号"_t, 2), theirs);
  ASSERT_EQ(store.LoadStyle("全新"_t, 0), theirs);
  EXPECT_THAT(files::Read(ListFile()), HasSubstr(R"(SharedStyleIndex="4")"));

  exchange.AnalyseAllStyles();
  EXPECT_THAT(Rows(exchange),
              ElementsAre("连号 (2:本机) 本机没上传过，中心没有",
                          "连号 (3:四) 版本一样，内容也一样", "全新 (1:三) 版本一样，内容也一样"));
  // Repeating both directions must add nothing. Pairing by equal index would fetch style 4 again
  // or create styles 2 and 0 on the server.
  TransferAll(exchange, kDownload);
  TransferAll(exchange, kUpload);
  EXPECT_EQ(store.GetStyleCount("连号"_t), 3);
  EXPECT_EQ(store.GetStyleCount("全新"_t), 1);
  EXPECT_EQ(server.Find("连号"_t, 2), std::nullopt);
  EXPECT_EQ(server.Find("全新"_t, 0), std::nullopt);

  exchange.AnalyseStyle("连号.QVK"_t, 2, "3:四"_t);
  EXPECT_THAT(Rows(exchange), ElementsAre("连号 (3:四) 版本一样，内容也一样"));
  // Changed here, so the upload has something to replace. It has to reach the server's style 4 and
  // not create a style 2.
  store.SaveStyle("连号"_t, 2, "3:四"_t, mine);
  exchange.AnalyseStyle("连号.QVK"_t, 2, "3:四"_t);
  desktop.WillAnswer(desktop::Answer::kYes);
  TransferAll(exchange, kUpload);
  EXPECT_EQ(server.Find("连号"_t, 4)->reportData, mine);
  EXPECT_EQ(server.Find("连号"_t, 2), std::nullopt);
}

TEST_F(Exchange, ANewStyleDoesNotTakeOverTheSourceOfAnother) {
  Store("连号"_t, {0, 1});
  server.Put("连号"_t, 4, {.name = "四"_t, .reportData = theirs});
  exchange.AnalyseAllStyles();
  TransferAll(exchange, kDownload);
  // The new local index 4 equals the server index that local style 2 is paired with. It must be
  // treated as a style the server lacks.
  Store("连号"_t, {3, 4});

  exchange.AnalyseAllStyles();
  EXPECT_THAT(
      Rows(exchange),
      ElementsAre("连号 (2:本机) 本机没上传过，中心没有", "连号 (3:四) 版本一样，内容也一样",
                  "连号 (4:本机) 本机没上传过，中心没有", "连号 (5:本机) 本机没上传过，中心没有"));
  TransferAll(exchange, kUpload);
  EXPECT_EQ(server.Find("连号"_t, 4)->reportData, theirs);
  // Index 4 is taken on the server, so the upload goes to 5 and leaves the other content alone.
  EXPECT_EQ(server.Find("连号"_t, 5)->reportData, mine);

  exchange.AnalyseAllStyles();
  ASSERT_EQ(exchange.Items.size(), 4u);
  for (const TpqItemData& item : exchange.Items) {
    // After the upload each of the four styles has its own partner, including local 4 with server
    // 5.
    EXPECT_EQ(item.comparison.Status, "版本一样，内容也一样"_t) << item.Caption().ToUtf8();
  }
}

// It was paired with the server's style 4, and is no longer in the store.
TEST_F(Exchange, ARecordOfAStyleThatIsGoneGivesWayToTheDownload) {
  Store("连号"_t, {0, 1});
  // The entry is for local index 3, but the store has only 0 and 1. The download goes to index 2
  // and has to take the pairing with server style 4 over from it.
  files::ReplaceAtomically(ListFile(), R"(<Templates><Template TemplateName="连号">)"
                                       R"(<Style StyleIndex="3" CommittedVersion="1")"
                                       R"( SharedStyleIndex="4"/></Template></Templates>)");
  server.Put("连号"_t, 4, {.name = "四"_t, .reportData = theirs});
  exchange.AnalyseAllStyles();
  TransferAll(exchange, kDownload);
  // A new style now appears at the index of the old entry. It must not inherit the pairing.
  Store("连号"_t, {3});

  exchange.AnalyseAllStyles();
  EXPECT_THAT(Rows(exchange), ElementsAre("连号 (2:本机) 本机没上传过，中心没有",
                                          "连号 (3:四) 版本一样，内容也一样",
                                          "连号 (4:本机) 本机没上传过，中心没有"));
}

// As an Access file may bring it.
TEST_F(Exchange, AStyleOfNoTemplateIsPassedOver) {
  Store("销售单"_t, {0, 1});
  // Written with SQL, past the store, because the row names a style whose template the store does
  // not list.
  sql::Database::Open(pqUtils::DataDir() / "ZOVO.mdb")
      .Execute(
          "INSERT INTO printmode (PID, Fnames, FMemo, FtypeID) VALUES (99, 'Gone02.QVK', '', 1)");
  exchange.AnalyseAllStyles();
  EXPECT_THAT(Rows(exchange), ElementsAre("销售单 (2:本机) 本机没上传过，中心没有"));
}

TEST_F(Exchange, ABlockThatIsNoStyleChangesNothing) {
  // Style 0 is no row of AnalyseAllStyles, so the tests on it call AnalyseStyle for the one style.
  Store("销售单"_t, {0});
  // Covers an empty block, one of another kind, one that stops near the start and one cut in half.
  for (const Bytes& block :
       {Bytes(), Bytes("no style"), theirs.substr(0, 14), theirs.substr(0, theirs.size() / 2)}) {
    server.Put("销售单"_t, 0, {.reportData = block, .posData = "layout"});
    exchange.AnalyseStyle("销售单"_t, 0, "1:基本样式"_t);
    // Each transfer asks before it replaces the style, so the answer is given again for each
    // round.
    desktop.WillAnswer(desktop::Answer::kYes);
    EXPECT_THAT(FailureOf([&] { TransferAll(exchange, kDownload); }),
                StartsWith("服务器方法调用失败：\r加载报表样式失败"));
  }
  EXPECT_EQ(store.LoadStyle("销售单"_t, 0), mine);
  // The POS layout came in the same reply as the bad style. It must not be saved either, so the
  // style has to be checked before the first write.
  EXPECT_EQ(store.LoadPosData("销售单"_t, 0), "");
  EXPECT_FALSE(files::IsFile(ListFile()));
}

TEST_F(Exchange, AStyleCutAtAnyOfItsLastBytesIsNotDownloaded) {
  Store("销售单"_t, {0});
  server.Put("销售单"_t, 0, {.reportData = theirs});
  exchange.AnalyseStyle("销售单"_t, 0, "1:基本样式"_t);
  // A loader that stopped reading early could miss a short cut at the end. The row was made from
  // the whole style; each round then fetches the shortened one.
  for (size_t cut = 1; cut <= 200; ++cut) {
    server.Put("销售单"_t, 0, {.reportData = theirs.substr(0, theirs.size() - cut)});
    desktop.WillAnswer(desktop::Answer::kYes);
    ASSERT_EQ(FailureOf([&] { TransferAll(exchange, kDownload); }),
              "服务器方法调用失败：\r加载报表样式失败，文件已损坏或格式已不支持")
        << cut;
  }
  EXPECT_EQ(store.LoadStyle("销售单"_t, 0), mine);
  EXPECT_FALSE(files::IsFile(ListFile()));
}

// The server's list names each style's index, and only its own number is taken off.
TEST_F(Exchange, ADescriptionThatBeginsWithANumberKeepsIt) {
  const struct {
    // Index 3 is number 4 for the user. "4:" is therefore removed, and only once, while "12:" and
    // "3:" belong to the description.
    const char *name, *listed, *kept;
  } cases[] = {{"甲", "12:00 早班", "12:00 早班"},
               {"乙", "4:早班", "早班"},
               {"丙", "4:12:00 早班", "12:00 早班"},
               {"丁", "3:早班", "3:早班"}};
  std::vector<std::string> rows;
  for (const auto& c : cases) {
    Store(Text::FromUtf8(c.name), {0});
    server.Put(Text::FromUtf8(c.name), 3, {.name = Text::FromUtf8(c.listed), .reportData = theirs});
    rows.push_back(std::string(c.name) + " (4:" + c.kept + ") 本机没有，中心有");
  }
  exchange.AnalyseAllStyles();
  EXPECT_THAT(Rows(exchange), testing::UnorderedElementsAreArray(rows));
  TransferAll(exchange, kDownload);
  for (const auto& c : cases) {
    // The local number comes from the new index, here 1, and stands before the kept description.
    EXPECT_EQ(store.GetStyleList(Text::FromUtf8(c.name)).at(1).ToUtf8(), std::string("2:") + c.kept)
        << c.listed;
  }
}

TEST_F(Exchange, AnUnsoundNameFromTheServerChangesNothing) {
  Store("销售单"_t, {0});
  // Listed after the local style is saved, so the comparison at the end finds any file left by a
  // refused download.
  const std::vector<Path> before = files::List(pqUtils::DataDir());
  // Two names would lead into other folders. "销售单02" is how the files of style 1 of 销售单 are named,
  // so such a template could mix with another one's styles. The last is empty.
  for (const Text& name : {"../销售单"_t, "x\\销售单"_t, "销售单02"_t, Text()}) {
    server.Put(name, 1, {.reportData = theirs, .posData = "layout"});
  }
  exchange.AnalyseAllStyles();
  ASSERT_EQ(exchange.Items.size(), 4u);
  for (TpqItemData& item : exchange.Items) {
    item.ticked = true;
    // One row at a time, because a failure ends the run and would hide the rows after it.
    EXPECT_THROW(exchange.TransferTicked(kDownload, {&item}, [](const TpqItemData&) {}), Exception);
  }
  EXPECT_THAT(store.GetTemplateList(), ElementsAre("销售单.QVK"_t));
  EXPECT_EQ(store.GetStyleCount("销售单"_t), 1);
  EXPECT_EQ(files::List(pqUtils::DataDir()), before);
}

TEST_F(Exchange, AFailureEndsTheRunAndKeepsWhatWasDone) {
  Store("销售单"_t, {0});
  // The transfer goes through these in order: 1 succeeds, 2 fails, 3 is not reached. The store
  // then holds the styles 0 and 1.
  server.Put("销售单"_t, 1, {.reportData = theirs, .version = 7});
  server.Put("销售单"_t, 2, {.reportData = "no style"});
  server.Put("销售单"_t, 3, {.reportData = theirs});
  exchange.AnalyseAllStyles();
  EXPECT_THROW(TransferAll(exchange, kDownload), Exception);
  EXPECT_EQ(store.GetStyleCount("销售单"_t), 2);
  // The list must be saved in spite of the failure, or the style already fetched would look as if
  // it had no version.
  EXPECT_THAT(files::Read(ListFile()), HasSubstr("CommittedVersion=\"7\""));
  EXPECT_THAT(desktop.Messages(), ElementsAre());
  EXPECT_EQ(desktop.Seen().progressWindowsShown, 0);
}

TEST_F(Exchange, NoAuthorsNameSpoilsTheUsersList) {
  Bytes author;
  // Puts a quote after each byte value. This covers control characters, bytes that are no complete
  // GBK character and the quote that would end an XML attribute.
  for (int byte = 0; byte < 256; ++byte) author += {static_cast<char>(byte), '"'};
  server.Put("销售单"_t, 1, {.reportData = theirs, .author = Text::FromGbk(author)});
  exchange.AnalyseAllStyles();
  TransferAll(exchange, kDownload);
  // Reads the written list back. An unreadable entry would lose the version or raise an error
  // here.
  exchange.AnalyseStyle("销售单"_t, 0, {});
  EXPECT_THAT(exchange.Items.at(0).comparison.MyVersion.ToUtf8(), StartsWith("0.1 ("));
}

TEST_F(Exchange, ABrokenListGivesNoRows) {
  Store("销售单"_t, {0, 1});
  // An empty text, unclosed elements, an unknown element and an index that is no number.
  for (const char* xml : {"", "<Templates><Template>", "<Templates><Other/></Templates>",
                          R"(<Templates><Template StyleIndex="x"/></Templates>)"}) {
    server.Override("GetTemplateListData",
                    {TemplateServer::ReplyWith(TemplateServer::Counted(xml))});
    EXPECT_THROW(exchange.AnalyseAllStyles(), Exception) << xml;
    // The local style 1 alone would give a row. A list that fails part of the way must not leave
    // such rows behind, since they would claim that the server lacks the styles.
    EXPECT_TRUE(exchange.Items.empty());
  }
}

}  // namespace
}  // namespace pq::exchange
