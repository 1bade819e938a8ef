/*
 * Runs one set of tests against both kinds of store, DAO and ADO, through their common base class,
 * so the two must agree on names, style indexes, messages and what they write. The fixture opens
 * the store under test. Several tests open a second store, or the database itself, to see what was
 * written and not just what the first object remembers. The plain tests at the end cover where the
 * two kinds differ, and the layouts kept in files of their own.
 */
#include "foundation/vlLog.h"
#include "platform/text/commaText.h"
#include "store/storeSupport.h"

namespace pq::pqStore {
namespace {

using test::FailureOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class Store : public testing::TestWithParam<std::string> {
 protected:
  // Static, so that a test can open further stores of the same kind on the same database.
  static std::unique_ptr<TpqTemplateStore> Open() {
    if (GetParam() == "DAO") return std::make_unique<TpqDAOStore>();
    return std::make_unique<TpqADOStore>();
  }

  // The three spellings name one template, since the suffix is optional and the case of its
  // letters does not count. Index 2 is saved before index 1, so a list in index order was not
  // simply read in order of saving. The last save leaves index 1 selected, which later tests rely
  // on.
  void SaveSalesStyles() {
    store->SaveStyle("销售单.QVK"_t, 0, {}, "basic");
    store->SaveStyle("销售单"_t, 2, "3:时间 12:00"_t, "third");
    store->SaveStyle("销售单.qvk"_t, 1, "针式"_t, "second");
  }

  void SaveNumberedTemplate(const Text& name, int32_t recNumber) {
    store->SaveStyle(name, 0, {}, name.Gbk());
    // Takes no name, so it must directly follow the save that made this template the current one.
    store->SetRecNumber(recNumber);
  }

  const std::unique_ptr<TpqTemplateStore> store = Open();
};

INSTANTIATE_TEST_SUITE_P(Both, Store, testing::Values("DAO", "ADO"),
                         [](const auto& kind) { return kind.param; });

TEST_P(Store, KeepsStylesForOtherStoresToLoad) {
  SaveSalesStyles();
  store->SaveStyle("销售单"_t, 1, "2:针式三联"_t, LargeStyle(50'000));

  const auto other = Open();
  EXPECT_EQ(other->GetStyleCount("销售单"_t), 3);
  // Labels carry the index plus one: the style at index 2 is listed as "3:时间 12:00".
  EXPECT_THAT(other->GetStyleList("销售单"_t),
              ElementsAre("1:基本样式"_t, "2:针式三联"_t, "3:时间 12:00"_t));
  EXPECT_EQ(other->LoadStyle("销售单"_t, 0), "basic");
  EXPECT_TRUE(other->LoadStyle("销售单"_t, 1) == LargeStyle(50'000));
  // A missing style of an existing template is no error, while loading from a template that does
  // not exist throws.
  EXPECT_EQ(other->LoadStyle("销售单"_t, 3), std::nullopt);
  EXPECT_EQ(other->CurrentID, store->CurrentID);

  sql::Database database = sql::Database::Open(DatabaseFile());
  // The basic style has its row in printqvk and the others have theirs in printmode, joined by
  // PID. The file name also counts from one, so index 1 becomes "销售单02.QVK".
  sql::Query row = database.Select(
      "SELECT t.FMemo, s.Fnames FROM printqvk t, printmode s WHERE PID = ID AND FtypeID = 1");
  ASSERT_TRUE(row.Next());
  EXPECT_EQ(row.TextAt(0), "基本样式"_t);
  EXPECT_EQ(row.TextAt(1), "销售单02.QVK"_t);
}

TEST_P(Store, TakesOffOnlyTheStylesOwnNumber) {
  store->SaveStyle("销售单"_t, 0, {}, "basic");
  // At index 2 the style's own number is 3, so "3:12:00" loses its "3:" and stays "12:00", while
  // "2:窄" is kept whole and listed as "3:2:窄".
  const std::pair<const char*, const char*> cases[] = {{"shift 08:30", "shift 08:30"},
                                                       {"3:shift 08:30", "shift 08:30"},
                                                       {"3:12:00", "12:00"},
                                                       {"12:00 班", "12:00 班"},
                                                       {"2:窄", "2:窄"},
                                                       {":", ":"}};
  for (const auto& [given, kept] : cases) {
    store->SaveStyle("销售单"_t, 2, Text::FromUtf8(given), "style");
    // Position 1 in the list holds index 2, because index 1 was never saved.
    EXPECT_EQ(store->GetStyleList("销售单"_t).at(1), "3:"_t + Text::FromUtf8(kept)) << given;
  }
}

TEST_P(Store, NamesIgnoreOnlyTheCaseOfLetters) {
  // In GBK the bytes 0x41 and 0x61 are here the second halves of two different characters, not
  // letters. Folding case byte by byte would merge the two templates.
  const Text endsInCapitalA = Text::FromGbk("\xB0\x41");
  const Text endsInSmallA = Text::FromGbk("\xB0\x61");
  for (const Text& name : {"销售"_t, "采购"_t, "o'brien"_t, "Zoo"_t, endsInCapitalA, endsInSmallA,
                           "x' OR ''='"_t, "O'Brien"_t}) {
    // Eight saves leave seven templates: "O'Brien" replaces the content of "o'brien", but the list
    // keeps the first spelling.
    store->SaveStyle(name, 0, {}, name.Gbk());
  }
  EXPECT_THAT(
      store->GetTemplateList(),
      ElementsAre("o'brien.QVK"_t, "x' OR ''='.QVK"_t, "Zoo.QVK"_t, endsInCapitalA + ".QVK"_t,
                  endsInSmallA + ".QVK"_t, "采购.QVK"_t, "销售.QVK"_t));
  EXPECT_EQ(store->LoadStyle("O'BRIEN"_t, 0), "O'Brien");
  EXPECT_EQ(store->LoadStyle(endsInCapitalA, 0), endsInCapitalA.Gbk());
}

TEST_P(Store, TracksTheSelectedStyle) {
  // A fresh store for each call shows what was recorded in the database, not what the tested store
  // remembers.
  const auto selected = [] { return Open()->GetStyleIndex("销售单"_t); };
  SaveSalesStyles();
  EXPECT_EQ(selected(), 1);
  store->LoadStyle("销售单"_t, 2);
  EXPECT_EQ(selected(), 2);

  // With tracking off, neither loading nor saving may move the selection from 2.
  store->TrackSelectedStyle = false;
  store->LoadStyle("销售单"_t, 0);
  store->SaveStyle("销售单"_t, 0, {}, "new");
  store->SaveStyle("销售单"_t, 1, {}, "new");
  EXPECT_EQ(selected(), 2);

  store->SetStyleIndex("销售单"_t, 0);
  EXPECT_EQ(selected(), 0);
  // There is no style at index 5, so the last one that exists, 2, is reported.
  store->SetStyleIndex("销售单"_t, 5);
  EXPECT_EQ(selected(), 2);
}

TEST_P(Store, PrintingTheSelectedStyleNeedsNoWriteLock) {
  SaveSalesStyles();
  sql::Database other = sql::Database::Open(DatabaseFile());
  const sql::Transaction writer(other, sql::Intent::kWrite);

  // Index 1 is already selected, so neither setting it again nor loading it has a change to record
  // while the other connection holds the write lock.
  store->SetStyleIndex("销售单"_t, 1);
  EXPECT_EQ(Open()->LoadStyle("销售单"_t, store->GetStyleIndex("销售单"_t)), "second");
}

TEST_P(Store, AReadOnlyInstallationLoadsEveryStyleAndRefusesToSave) {
  SaveSalesStyles();
  for (const int permissions : {0444, 0666}) {
    const ReadOnlyDataFolder readOnly{std::filesystem::perms(permissions)};
    const auto reader = Open();
    EXPECT_EQ(reader->LoadStyle("销售单"_t, 0), "basic");
    // The choice cannot be saved here, yet it must raise no error and must hold for this reader.
    reader->SetStyleIndex("销售单"_t, 2);
    EXPECT_EQ(reader->GetStyleIndex("销售单"_t), 2);
    EXPECT_EQ(FailureOf([&] { reader->SaveStyle("销售单"_t, 0, {}, "new"); }),
              "保存“销售单”样式 0() 失败：数据库是只读的，不能写入");
  }
}

TEST_P(Store, SaysWhatIsMissingOrDamaged) {
  // The percent sign would garble any message that used the name as a format string.
  const Text name = "100%s"_t;
  EXPECT_EQ(store->GetStyleCount(name), 0);
  // -1 means no template, as 0 would mean its basic style. The list offers the basic style even
  // so.
  EXPECT_EQ(store->GetStyleIndex(name), -1);
  EXPECT_THAT(store->GetStyleList(name), ElementsAre("1:基本样式"_t));
  EXPECT_EQ(FailureOf([&] { store->SaveStyle(name, 2, "3:窄"_t, "x"); }),
            "保存“100%s”样式 2(3:窄) 失败：现在你还没有保存基本样式,请先保存为基本样式。");
  EXPECT_EQ(FailureOf([&] { store->LoadStyle(name, 2); }),
            "读取“100%s”样式 2 出错，\r指定的打印报表“100%s”样式2不存在，请用自定义编辑进行修改！");
  EXPECT_THAT(FailureOf([&] { store->SetStyleIndex(name, 1); }),
              StartsWith("设置“100%s”样式索引到 1 失败："));

  SaveSalesStyles();
  EXPECT_THROW(store->SaveStyle("销售单"_t, -1, {}, "x"), Exception);
  RunSql("UPDATE printqvk SET FStream = NULL; UPDATE printmode SET FStream = x'ffffff7f00'");
  EXPECT_EQ(FailureOf([&] { store->LoadStyle("销售单"_t, 0); }),
            "读取“销售单”样式 0 出错，\r报表“销售单”长度为零，不能进行解压缩");
  EXPECT_THROW(store->LoadStyle("销售单"_t, 2), Exception);
  // Loading normally selects a style, but the failed loads of 0 and 2 must leave 1 selected.
  EXPECT_EQ(store->GetStyleIndex("销售单"_t), 1);
}

TEST_P(Store, GivesTheDatabasesCausesInChinese) {
  SaveSalesStyles();
  RunSql("DROP TABLE printmode");
  EXPECT_EQ(FailureOf([&] { store->GetStyleList("销售单"_t); }),
            "读取“销售单”样式列表失败：数据表“printmode”不存在");
  // The user sees the translated cause, and the log keeps the database's own words.
  EXPECT_THAT(files::Read(vlLog::GetLog().LogFileFullName()),
              testing::HasSubstr("no such table: printmode"));
}

TEST_P(Store, AFailedSaveLeavesNothingBehind) {
  // The trigger fires on an update, not on an insert, so the new row may already exist when the
  // save fails. FAIL neither undoes earlier statements nor ends the transaction, so the list stays
  // empty only if the save rolls back.
  RunSql(
      "CREATE TRIGGER refuse BEFORE UPDATE OF FSetId ON printqvk"
      " BEGIN SELECT RAISE(FAIL, 'refused'); END");
  EXPECT_THROW(store->SaveStyle("A"_t, 0, {}, "x"), Exception);
  EXPECT_THAT(store->GetTemplateList(), IsEmpty());
}

TEST_P(Store, RenamesByTemplateNumber) {
  SaveNumberedTemplate("First"_t, 7);
  SaveNumberedTemplate("Second"_t, 7);
  SaveNumberedTemplate("Wanted"_t, 5);
  store->SaveStyle("Wanted"_t, 1, {}, "orphan");
  EXPECT_EQ(store->GetNameByRecNumber(7), "First.QVK"_t);
  EXPECT_EQ(store->GetNameByRecNumber(8), ""_t);
  // No template has number 8, so nothing is renamed and Wanted is not displaced.
  store->SetNameByRecNumber(8, "Wanted.QVK"_t);
  EXPECT_EQ(store->GetTemplateList().size(), 3u);

  // Both First and Second have number 7, and the new name is taken. One template remains: it has
  // Second's content, while First and the old Wanted are gone.
  store->SetNameByRecNumber(7, "WANTED.QVK"_t);
  EXPECT_THAT(store->GetTemplateList(), ElementsAre("WANTED.QVK"_t));
  EXPECT_EQ(store->LoadStyle("Wanted"_t, 0), "Second");
  EXPECT_EQ(store->CurrentRecNumber, 7);

  EXPECT_THAT(store->ExportStyleList(), IsEmpty());
  // Looks in the table itself, because the export leaves out styles without a template and would
  // hide a leftover "orphan".
  EXPECT_FALSE(sql::Database::Open(DatabaseFile()).Select("SELECT * FROM printmode").Next());
}

// As an Access file may bring them.
TEST_P(Store, StylesWhoseTemplateIsGoneBreakNoList) {
  SaveSalesStyles();
  // One row has no PID and the other points to an ID that no template has. Lists must skip both,
  // and a new template must not count them as its own.
  RunSql(
      "INSERT INTO printmode (PID, Fnames, FStream, FMemo, FtypeID) VALUES"
      " (NULL, 'Gone02.QVK', x'00', 'gone', 1), (999, 'Lost02.QVK', NULL, NULL, 1)");
  EXPECT_THAT(store->ExportStyleList(),
              ElementsAre(R"("销售单.QVK",1,"针式")"_t, R"("销售单.QVK",2,"时间 12:00")"_t));
  store->SaveStyle("New"_t, 0, {}, "new");
  EXPECT_EQ(store->GetStyleCount("New"_t), 1);
}

TEST_P(Store, DoesWithoutTheColumnOfTemplateNumbers) {
  // Without the column, setting a number or renaming by it does nothing and raises no error, while
  // saving and loading go on as usual.
  RunSql("ALTER TABLE printqvk DROP COLUMN RecNumber");
  SaveNumberedTemplate("A"_t, 7);
  store->SetNameByRecNumber(7, "B.QVK"_t);
  EXPECT_EQ(store->GetNameByRecNumber(7), ""_t);
  EXPECT_EQ(store->LoadStyle("A"_t, 0), "A");
  EXPECT_EQ(store->CurrentRecNumber, 0);
}

TEST_P(Store, ExportedLinesCanBeReadBack) {
  EXPECT_THAT(store->ExportStyleList(), IsEmpty());
  SaveSalesStyles();
  store->SaveStyle("A, B"_t, 0, {}, "x");
  store->SaveStyle("A, B"_t, 1, "9\" 纸, \"窄\""_t, "x");

  const TextList lines = store->ExportStyleList();
  // The first line is left open here, as only reading it back has to restore its comma and quotes.
  ASSERT_THAT(lines, ElementsAre(testing::_, R"("销售单.QVK",1,"针式")"_t,
                                 R"("销售单.QVK",2,"时间 12:00")"_t));
  EXPECT_THAT(ParseCommaText(lines[0]), ElementsAre("A, B.QVK"_t, "1"_t, "9\" 纸, \"窄\""_t));
}

TEST_P(Store, KeepsVersionsOnceItHasTheirTables) {
  EXPECT_FALSE(store->TableExists("Version"_t));
  EXPECT_THAT(FailureOf([&] { store->SetStoreVersion(1); }),
              StartsWith("获取报表版本号失败，原因:"));
  EXPECT_THAT(FailureOf([&] { store->SetTemplateVersion("A"_t, 1); }),
              StartsWith("获取报表模版版本号失败，原因:"));
  store->CreateVersionTable();
  store->CreateUpdateTable();
  EXPECT_TRUE(store->TableExists("VERSION"_t) && store->TableExists("update"_t));
  EXPECT_THAT(FailureOf([&] { store->CreateUpdateTable(); }),
              StartsWith("创建更新表Update失败，原因:"));

  EXPECT_EQ(store->GetStoreVersion(), 0);
  // The second round must replace the first: the template's version goes from 30 to 40.
  for (const int version : {3, 4}) {
    store->SetStoreVersion(version);
    store->SetTemplateVersion("O'Brien.QVK"_t, 10 * version);
    EXPECT_EQ(store->GetStoreVersion(), version);
    EXPECT_EQ(store->GetTemplateVersion("o'brien.qvk"_t), 10 * version);
  }
  // Versions are kept under the name as given, suffix included. Only case is ignored, so the name
  // without ".QVK" finds nothing.
  EXPECT_EQ(store->GetTemplateVersion("O'Brien"_t), 0);
}

TEST_P(Store, CompactsWhileAnotherStoreIsOpen) {
  store->SaveStyle("A"_t, 0, {}, LargeStyle(200'000));
  const auto other = Open();
  // Replacing 200,000 bytes that do not compress leaves free space in the file, which compaction
  // must give back. This store stays open meanwhile and must still be able to save afterwards.
  other->SaveStyle("A"_t, 0, {}, "small");

  EXPECT_TRUE(store->CompactDatabase());
  EXPECT_LT(std::filesystem::file_size(DatabaseFile()), 100'000u);
  other->SaveStyle("A"_t, 1, {}, "later");
  EXPECT_EQ(store->LoadStyle("A"_t, 0), "small");
  EXPECT_EQ(store->LoadStyle("A"_t, 1), "later");
}

TEST(Stores, DifferInWhenTheyConnectAndInOneMessage) {
  EXPECT_THAT(FailureOf([] { TpqDAOStore().GetStoreVersion(); }),
              StartsWith("打开版本数据表失败，原因:"));
  EXPECT_THAT(FailureOf([] { TpqADOStore().GetStoreVersion(); }),
              StartsWith("获取报表版本号失败，原因:"));

  const Path folder = test::Sandbox() / "elsewhere";
  files::MakeFolder(folder);
  // A DAO store connects in its constructor and fails there. An ADO store connects at first use,
  // so it can be made before its database exists.
  const auto expectFailures = [&](TpqADOStore& late) {
    EXPECT_THAT(FailureOf([&] { TpqDAOStore{folder}; }), StartsWith("DAO数据存储创建失败，原因:"));
    EXPECT_THAT(FailureOf([&] { late.GetStyleCount("A"_t); }), StartsWith("读取样式数量失败："));
  };
  // Spaces around the folder are ignored. The same object is used to the end, so its earlier
  // failures must not keep it from connecting once a good file is there.
  TpqADOStore late(" " + folder.native() + " ");
  expectFailures(late);
  // A failed attempt must not create a database.
  EXPECT_THAT(files::List(folder), IsEmpty());
  // The file must be found although its name differs in case from ZOVO.mdb.
  files::ReplaceAtomically(folder / "zovo.MDB", LargeStyle(5000));
  expectFailures(late);
  files::Copy(DatabaseFile(), folder / "zovo.MDB");
  EXPECT_EQ(late.GetStyleCount("A"_t), 0);
}

TEST(Stores, KeepPosLayoutsInTheDataFolder) {
  EXPECT_EQ(TpqTemplateStore::LoadPosData("小票"_t, 1), "");
  // The folder part and the suffix are dropped, so index 1 ends up as "小票02.dat" inside the data
  // folder.
  TpqTemplateStore::SavePosData("../小票.QVK"_t, 1, "layout");
  // An empty layout must not replace the one already saved.
  TpqTemplateStore::SavePosData("小票"_t, 1, "");
  EXPECT_EQ(files::Read(DataFolder() / "小票02.dat"), "layout");
  EXPECT_EQ(TpqTemplateStore::LoadPosData("小票"_t, 1), "layout");
  EXPECT_EQ(TpqTemplateStore::LoadPosData("小票"_t, 0), "");
}

}  // namespace
}  // namespace pq::pqStore
