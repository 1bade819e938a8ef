/*
 * Puts Access databases in the place of the store's own and checks what opening a store makes of
 * them. The contents must stay available, the original must be kept beside the new database, and a
 * damaged file must be refused unchanged. The fixture lays down a sample before a test opens its
 * first store, and skips the tests where the samples folder is missing.
 */
#include <future>

#include "store/storeSupport.h"

namespace pq::pqStore {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AccessTakeOver : public testing::Test {
 protected:
  void SetUp() override {
    if (!files::IsFolder(samples_)) GTEST_SKIP() << "needs the samples in " << samples_;
    files::ReplaceAtomically(DatabaseFile(), Sample());
  }

  Bytes Sample(const Path& name = "ZOVO.mdb") const { return files::Read(samples_ / name); }

 private:
  Path samples_ = test::SamplesFolder() / "access";
};

TEST_F(AccessTakeOver, YieldsTemplatesStylesNumbersAndVersions) {
  TpqADOStore store;
  EXPECT_THAT(store.GetTemplateList(), ElementsAre("O'Brien.QVK"_t, "销售单.QVK"_t));
  EXPECT_THAT(store.GetStyleList("销售单"_t), ElementsAre("1:基本样式"_t, "2:针式三联"_t));
  EXPECT_EQ(store.GetStyleIndex("销售单"_t), 1);
  EXPECT_THAT(store.LoadStyle("销售单"_t, 0).value(), HasSubstr("品名"_t.Gbk()));
  EXPECT_FALSE(store.LoadStyle("销售单"_t, 1).value().empty());
  // Set by loading a style of "销售单" above, so it must be read before another template is loaded.
  EXPECT_EQ(store.CurrentRecNumber, 12);
  EXPECT_EQ(store.GetTemplateVersion("销售单.QVK"_t), 3);
  EXPECT_EQ(store.GetStoreVersion(), 7);
  EXPECT_EQ(store.GetStyleIndex("O'Brien"_t), 0);

  store.SaveStyle("New"_t, 0, {}, "new");
  EXPECT_EQ(TpqDAOStore().LoadStyle("New"_t, 0), "new");
  EXPECT_TRUE(files::Read(DataFolder() / "ZOVO.access.mdb") == Sample());
}

TEST_F(AccessTakeOver, HappensOnceAndOverwritesNoFileKeptEarlier) {
  files::ReplaceAtomically(DataFolder() / "ZOVO.access.mdb", "earlier");
  const auto save = [](const Text& name) { TpqDAOStore().SaveStyle(name, 0, {}, "new"); };
  // The async policy forces a real second thread, so both saves may meet the file before it is
  // taken over. A deferred call would run only at get().
  auto other = std::async(std::launch::async, save, "A"_t);
  save("B"_t);
  other.get();

  // Two templates from the sample plus A and B: neither thread's take-over may wipe out the
  // other's save.
  EXPECT_EQ(TpqDAOStore().GetTemplateList().size(), 4u);
  // Exactly one copy was added, numbered because the plain name was in use.
  EXPECT_THAT(files::List(DataFolder()),
              ElementsAre("ZOVO.access-2.mdb", "ZOVO.access.mdb", "ZOVO.mdb"));
  EXPECT_EQ(files::Read(DataFolder() / "ZOVO.access.mdb"), "earlier");
  EXPECT_TRUE(files::Read(DataFolder() / "ZOVO.access-2.mdb") == Sample());
}

TEST_F(AccessTakeOver, AReadOnlyInstallationStillLoadsItsStyles) {
  const ReadOnlyDataFolder readOnly;
  TpqDAOStore store;
  // Loading must work without a converted database being written to the folder.
  EXPECT_TRUE(store.LoadStyle("销售单"_t, 0));
  EXPECT_THROW(store.SaveStyle("New"_t, 0, {}, "new"), Exception);
}

TEST_F(AccessTakeOver, ADamagedFileIsRefusedAndLeftAlone) {
  // Besides the damaged samples, two sound ones are cut short, after 100 and after 110,000 bytes.
  for (const Bytes& damaged :
       {Sample("damaged-page.mdb"), Sample("damaged-endless-blob.mdb"),
        Sample("damaged-short-blob.mdb"), Sample().substr(0, 100), Sample().substr(0, 110'000)}) {
    files::ReplaceAtomically(DatabaseFile(), damaged);
    EXPECT_THAT(test::FailureOf([] { TpqDAOStore(); }), HasSubstr("ZOVO.mdb”：文件已损坏"));
    // A refusal must leave neither a kept copy nor a half-made database behind.
    EXPECT_THAT(files::List(DataFolder()), ElementsAre("ZOVO.mdb"));
    EXPECT_TRUE(files::Read(DatabaseFile()) == damaged);
  }
}

// Reading a file may take the reader's whole time before it gives up, so that is not done again.
TEST_F(AccessTakeOver, AFailureIsRememberedUntilTheFileChanges) {
  const Bytes damaged = Sample("damaged-page.mdb");
  Bytes sound = Sample();
  // Gives the sound file the size of the damaged one, so that size does not reveal the change.
  sound.resize(damaged.size(), '\0');
  files::ReplaceAtomically(DatabaseFile(), damaged);
  const std::string failure = test::FailureOf([] { TpqDAOStore(); });
  EXPECT_THAT(failure, HasSubstr("文件已损坏"));

  const auto modified = std::filesystem::last_write_time(DatabaseFile());
  files::ReplaceAtomically(DatabaseFile(), sound);
  // With the old time put back as well, the file looks unchanged. The same failure, from a new
  // store object, then shows that the content was not read again.
  std::filesystem::last_write_time(DatabaseFile(), modified);
  EXPECT_EQ(test::FailureOf([] { TpqDAOStore(); }), failure);
  EXPECT_TRUE(files::Read(DatabaseFile()) == sound);

  // One second's difference in time is enough for the file to be read afresh, and now it loads.
  std::filesystem::last_write_time(DatabaseFile(), modified + std::chrono::seconds(1));
  EXPECT_THAT(TpqDAOStore().GetStyleList("销售单"_t), ElementsAre("1:基本样式"_t, "2:针式三联"_t));
}

}  // namespace
}  // namespace pq::pqStore
