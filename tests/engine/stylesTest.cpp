/*
 * Runs the engine against a real style store: how template names are normalised, which style of a
 * template gets loaded, how a host saves its own, and how UpdateTemplates takes newer styles from
 * a folder. Styles are told apart by a title in their only cell, which StyleTitled writes and
 * TitleOf reads back. The update tests drop a database or single files into the folder, run the
 * update, and then look at the messages, at what was moved to the subfolder 更新成功, and at the
 * store.
 */
#include "base/pqUtils.h"
#include "engine/styles/styleUpdate.h"
#include "engine/testReport.h"
#include "foundation/vlIni.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"

namespace pq::test {
namespace {

using pqEngine::TpqEngine;
using pqStore::TpqDAOStore;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

Bytes StyleTitled(const char* title) { return MakeStyle({{title}})->SaveToStream(); }

// Loads the template into the engine as a side effect, so a SetStyleIndex that follows applies to
// this template.
std::string TitleOf(TpqEngine& engine, const Text& name) {
  engine.GetTemplateByName(name);
  return TextsOf(engine.Template()).at(0).at(0);
}

TEST(Styles, TemplateNamesAreNormalisedOrRefused) {
  TpqEngine engine;
  // Only a name without an extension is trimmed, put in capitals and given one; d.qvk keeps its
  // small letters. ABC1.QVK has to stay last, because the check at the end of the test expects it.
  const std::pair<Text, Text> accepted[] = {{" ABC "_t, "ABC.QVK"_t},
                                            {"abc"_t, "ABC.QVK"_t},
                                            {"d.qvk"_t, "d.qvk"_t},
                                            {"ABC1.QVK"_t, "ABC1.QVK"_t}};
  for (const auto& [name, normal] : accepted) {
    engine.SetTemplateName(name);
    EXPECT_EQ(engine.TemplateName(), normal);
    EXPECT_EQ(vlIni::Ini().ReadString("Report"_t, "LastTemplate"_t, {}), normal);
  }

  const std::pair<Text, const char*> refused[] = {{{}, "传入报表名不能为空"},
                                                  {"ABC12"_t, "报表名“ABC12”结尾包含两位"},
                                                  {"A.txt"_t, "报表名“A.txt”结尾包含两位"},
                                                  {"a:b"_t, "文件名"}};
  for (const auto& each : refused) {
    EXPECT_THAT(FailureOf([&] { engine.SetTemplateName(each.first); }), StartsWith(each.second));
  }
  // Refused names leave the last accepted one in place, here without its extension.
  EXPECT_EQ(engine.Content().TemplateName, "ABC1"_t);
}

TEST(Styles, SelectedStyleIsLoadedAndOutlastsAHostsSave) {
  TpqEngine engine;
  engine.GetTemplateStore().SaveStyle("单"_t, 0, {}, StyleTitled("基本"));
  engine.GetTemplateStore().SaveStyle("单"_t, 1, "三联"_t, StyleTitled("三联"));
  EXPECT_EQ(TitleOf(engine, "单"_t), "三联");
  engine.SetStyleIndex(0);
  EXPECT_EQ(TitleOf(engine, "单"_t), "基本");
  EXPECT_THAT(FailureOf([&] { engine.LoadStyle(5); }), StartsWith("读取“单.QVK”样式 5 出错"));
  // Selects style 1 again, so that the host's save below can be seen to leave the selection alone.
  engine.SetStyleIndex(1);

  TpqEngine host;
  IpqTemplateIntf* const model = host.NewTemplateModel();
  AddLines(host.Template(), {{"自建"}});
  // The extra text carries the name under which the model is saved.
  host.Template().SetExtraText("单.qvk"_t);
  host.SaveTemplateModel(model);
  EXPECT_EQ(host.GetStyleIndex(), 1);
  // The host's style has replaced style 0, so it shows only once that one is selected.
  host.SetStyleIndex(0);
  EXPECT_EQ(TitleOf(host, "单"_t), "自建");
}

TEST(Styles, AHostsStyleIsSavedWithTheRowsOfTheWrappingThatItIsSavedWith) {
  TpqEngine host;
  host.Template().Print.WordWrap = false;  // As a style loaded before may leave it.
  IpqTemplateIntf* const model = host.NewTemplateModel();
  IpqCellIntf* const cell = model->AppendLine()->AppendCell();
  cell->SetWidth(100);
  cell->SetText(ToShortString("一二三四五六七八"_t));
  model->SetExtraText(ToShortString("单.qvk"_t));
  host.SaveTemplateModel(model);

  // The test never sets a height, so the 28 is the model's own after the save, not read from a
  // stored copy.
  EXPECT_EQ(model->GetLine(0)->GetHeight(), 28);
}

TEST(Styles, StoreIsChosenOnFirstUse) {
  TpqEngine engine;
  // Setting an unsupported kind does not fail by itself; the first request for the store does.
  // After that failure another kind can still be chosen.
  engine.SetStoreKind(pqEngine::StoreKind::kDbf);
  EXPECT_THAT(FailureOf([&] { engine.GetTemplateStore(); }), HasSubstr("不支持 DBF 存储"));

  engine.SetStoreKind(pqEngine::StoreKind::kDatabase);
  // Set before the store is made, since the check below expects the new store not to track the
  // selected style.
  engine.SetBatchMode(true);
  files::Remove(pqUtils::DataDir() / "ZOVO.mdb");
  // The pointer form of the cast gives null for another type of store, so a wrong choice fails the
  // check and does not throw.
  EXPECT_NE(dynamic_cast<pqStore::TpqADOStore*>(&engine.GetTemplateStore()), nullptr);
  EXPECT_FALSE(engine.GetTemplateStore().TrackSelectedStyle);
}

class StyleUpdate : public testing::Test {
 protected:
  struct Offer {
    Text name;
    const char* title;
    int64_t recNumber;
    int version;
  };

  StyleUpdate() { files::MakeFolder(folder_); }

  // Starts from the empty database each time, so nothing of an earlier drop remains. SetRecNumber
  // takes no name and applies to the style just saved, which is why it must directly follow
  // SaveStyle. The source is destroyed on return, before the update reads the folder.
  void DropDatabase(int storeVersion, std::initializer_list<Offer> offers) {
    files::ReplaceAtomically(folder_ / "ZOVO.mdb", emptyDatabase_);
    TpqDAOStore source(folder_);
    source.CreateVersionTable();
    source.CreateUpdateTable();
    source.SetStoreVersion(storeVersion);
    for (const Offer& offer : offers) {
      source.SaveStyle(offer.name, 0, {}, StyleTitled(offer.title));
      source.SetRecNumber(offer.recNumber);
      source.SetTemplateVersion(offer.name, offer.version);
    }
  }

  // Members are built in this order: the desktop is there before the engine and outlives it, and
  // the empty database is read before the engine exists.
  ScriptedDesktop desktop_;
  const Path folder_ = pqUtils::UpdateQvkDir();
  const Bytes emptyDatabase_ = files::Read(pqUtils::DataDir() / "ZOVO.mdb");
  TpqEngine engine_;
};

TEST_F(StyleUpdate, TakesFromADatabaseWhatIsNewer) {
  DropDatabase(1, {{"A.QVK"_t, "a1", 0, 2}, {"B.QVK"_t, "b1", 0, 0}, {"OLD.QVK"_t, "c1", 5, 1}});
  engine_.UpdateTemplates();
  EXPECT_EQ(TitleOf(engine_, "B"_t), "b1");

  // The same store version 1 again: b2 is not taken, but the database still counts as done and is
  // moved away.
  DropDatabase(1, {{"B.QVK"_t, "b2", 0, 0}});
  engine_.UpdateTemplates();
  EXPECT_EQ(TitleOf(engine_, "B"_t), "b1");
  EXPECT_THAT(files::List(folder_), ElementsAre("更新成功"));

  // With store version 2, B of version 0 is taken, while A offers the version 2 that it already
  // has and stays. NEW carries the number 5 of OLD and so takes its place in the list.
  DropDatabase(2, {{"A.QVK"_t, "a3", 0, 2}, {"B.QVK"_t, "b3", 0, 0}, {"NEW.QVK"_t, "c3", 5, 1}});
  engine_.UpdateTemplates();
  EXPECT_EQ(TitleOf(engine_, "B"_t), "b3");
  EXPECT_EQ(TitleOf(engine_, "A"_t), "a1");
  EXPECT_EQ(TitleOf(engine_, "NEW"_t), "c3");
  EXPECT_THAT(engine_.GetTemplateStore().GetTemplateList(),
              ElementsAre("A.QVK"_t, "B.QVK"_t, "NEW.QVK"_t));
  EXPECT_THAT(desktop_.Messages(), IsEmpty());
}

TEST_F(StyleUpdate, DamagedDatabaseIsReportedAndStays) {
  files::ReplaceAtomically(folder_ / "ZOVO.mdb", Bytes(5000, 'x'));
  engine_.UpdateTemplates();
  EXPECT_THAT(desktop_.Messages(), ElementsAre(StartsWith("升级基本样式没有完全成功：")));
  // The subfolder exists even after a failure, but nothing has been moved into it.
  EXPECT_THAT(files::List(folder_), ElementsAre("ZOVO.mdb", "更新成功"));
  EXPECT_THAT(files::List(folder_ / "更新成功"), IsEmpty());
}

TEST_F(StyleUpdate, TakesFilesPastADamagedOneAndLeavesTheStyleInUseAlone) {
  pqStore::TpqTemplateStore& store = engine_.GetTemplateStore();
  store.SaveStyle("A"_t, 0, {}, StyleTitled("a1"));
  store.SaveStyle("A"_t, 1, "mine"_t, StyleTitled("mine"));
  store.SaveStyle("单"_t, 0, {}, StyleTitled("在用"));
  EXPECT_EQ(TitleOf(engine_, "单"_t), "在用");

  files::ReplaceAtomically(folder_ / "A.QVK", StyleTitled("a2"));
  // Lies between two good files by name, to show that the update goes on after it.
  files::ReplaceAtomically(folder_ / "B.qvk", "damaged");
  files::ReplaceAtomically(folder_ / "C.QVK", StyleTitled("c2"));
  // The second line has spaces, small letters and a third field, none of which may keep 12 from
  // reaching A.QVK.
  files::ReplaceAtomically(folder_ / "updateFilelist.txt", "7;C.QVK\r\n 12; a.qvk ;note\r\n");
  engine_.UpdateTemplates();

  EXPECT_THAT(desktop_.Messages(), ElementsAre(StartsWith("升级文件“B.qvk”出错，")));
  EXPECT_THAT(files::List(folder_ / "更新成功"), ElementsAre("A.QVK", "C.QVK"));
  EXPECT_TRUE(files::IsFile(folder_ / "B.qvk"));
  EXPECT_EQ(store.GetNameByRecNumber(12), "A.QVK"_t);
  EXPECT_EQ(store.GetNameByRecNumber(7), "C.QVK"_t);
  EXPECT_EQ(TitleOf(engine_, "单"_t), "在用");
  // The update replaced style 0 only. Style 1 is still the selected one, so a2 appears after the
  // index is set to 0.
  EXPECT_EQ(TitleOf(engine_, "A"_t), "mine");
  engine_.SetStyleIndex(0);
  EXPECT_EQ(TitleOf(engine_, "A"_t), "a2");
}

TEST_F(StyleUpdate, TakesNothingFromADatabaseWithAStyleThatDoesNotLoad) {
  engine_.GetTemplateStore().SaveStyle("A"_t, 0, {}, StyleTitled("a1"));
  DropDatabase(1, {{"A.QVK"_t, "a2", 0, 0}, {"B.QVK"_t, "b2", 0, 0}});
  // Overwrites B inside the dropped database with bytes that are no style. A still loads, yet it
  // must not be taken either: a database is taken whole or not at all, unlike single files.
  TpqDAOStore(folder_).SaveStyle("B.QVK"_t, 0, {}, "damaged");
  engine_.UpdateTemplates();

  EXPECT_THAT(desktop_.Messages(),
              ElementsAre(StartsWith("升级基本样式没有完全成功：升级基本样式“B.QVK”出错，")));
  EXPECT_TRUE(files::IsFile(folder_ / "ZOVO.mdb"));
  EXPECT_THAT(files::List(folder_ / "更新成功"), IsEmpty());
  EXPECT_EQ(TitleOf(engine_, "A"_t), "a1");
  EXPECT_THAT(engine_.GetTemplateStore().GetTemplateList(), ElementsAre("A.QVK"_t));
}

TEST_F(StyleUpdate, TellsTemplateNumbersApartBeyondThirtyTwoBits) {
  // This is 4294967301, whose low 32 bits are 5, the number of OLD. Cut to 32 bits, NEW would pass
  // for OLD and replace it. The shift needs the 64-bit operand, as a plain int cannot be shifted
  // that far.
  constexpr int64_t kLarge = (int64_t{1} << 32) + 5;
  pqStore::TpqTemplateStore& store = engine_.GetTemplateStore();
  store.SaveStyle("OLD"_t, 0, {}, StyleTitled("old"));
  store.SetRecNumber(5);
  DropDatabase(1, {{"NEW.QVK"_t, "new", kLarge, 1}});
  engine_.UpdateTemplates();

  EXPECT_EQ(store.GetNameByRecNumber(5), "OLD.QVK"_t);
  EXPECT_EQ(store.GetNameByRecNumber(kLarge), "NEW.QVK"_t);
  EXPECT_EQ(TitleOf(engine_, "OLD"_t), "old");
  EXPECT_EQ(pqEngine::FindRecNumber("a.qvk"_t, {"4294967301;A.QVK"_t}), kLarge);
}

TEST_F(StyleUpdate, MovesATakenAccessDatabaseWithTheOriginalThatItKeeps) {
  const Path sample = SamplesFolder() / "access" / "ZOVO.mdb";
  // Without the sample the test is skipped and does not fail.
  if (!files::IsFile(sample)) GTEST_SKIP() << "needs the samples in " << SamplesFolder();
  files::Copy(sample, folder_ / "ZOVO.mdb");
  engine_.UpdateTemplates();

  EXPECT_THAT(desktop_.Messages(), IsEmpty());
  EXPECT_THAT(files::List(folder_), ElementsAre("更新成功"));
  EXPECT_THAT(files::List(folder_ / "更新成功"), ElementsAre("ZOVO.access.mdb", "ZOVO.mdb"));
  // Compared inside EXPECT_TRUE, so that a failure does not print two whole databases.
  EXPECT_TRUE(files::Read(folder_ / "更新成功" / "ZOVO.access.mdb") == files::Read(sample));
  EXPECT_EQ(engine_.GetTemplateStore().GetNameByRecNumber(12), "销售单.QVK"_t);
}

TEST_F(StyleUpdate, ReadsTheFileListInGbkOrUtf8AndRefusesOtherText) {
  const std::string utf8 = "12;销售单.QVK\r\n";
  const std::pair<const char*, Bytes> readable[] = {{"GBK", Text::FromUtf8(utf8).Gbk()},
                                                    {"UTF-8", utf8},
                                                    {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8}};
  for (const auto& [encoding, list] : readable) {
    // Written anew in each round, because an update moves the files that it has taken.
    files::ReplaceAtomically(folder_ / "销售单.QVK", StyleTitled("s"));
    files::ReplaceAtomically(folder_ / "updateFilelist.txt", list);
    engine_.UpdateTemplates();
    EXPECT_EQ(engine_.GetTemplateStore().GetNameByRecNumber(12), "销售单.QVK"_t) << encoding;
    // Clears the number, so that the next round finds 12 only if its own list was read.
    engine_.GetTemplateStore().SetRecNumber(0);
  }

  // UTF-16 text: a byte order mark, then 1, 2 and a semicolon in two bytes each. The literal is
  // split because a digit right after \xFE or \0 would become part of that escape. The length 8 is
  // given because the text would otherwise end at the first zero byte.
  files::ReplaceAtomically(folder_ / "updateFilelist.txt", Bytes("\xFF\xFE"
                                                                 "1\0"
                                                                 "2\0;\0",
                                                                 8));
  files::ReplaceAtomically(folder_ / "A.QVK", StyleTitled("a"));
  engine_.UpdateTemplates();
  EXPECT_THAT(desktop_.Messages(),
              ElementsAre(HasSubstr("updateFilelist.txt”既不是 GBK 也不是 UTF-8 文本")));
  // A list that cannot be read stops the update before any file is taken, even one that is sound.
  EXPECT_TRUE(files::IsFile(folder_ / "A.QVK"));
}

}  // namespace
}  // namespace pq::test
