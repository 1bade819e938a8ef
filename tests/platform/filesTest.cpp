/*
 * These tests run against real files in a sandbox and check what a plain system call would not
 * give: errors worded for users, names matched without regard to case, replacement that keeps
 * owner and mode, and outside names confined to a folder.
 */
#include "platform/files/files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <functional>
#include <system_error>

#include "platform/files/fileSystem.h"
#include "support/sandbox.h"

namespace pq {
namespace {

// The causes that users meet most are told in Chinese, and the file is named.
TEST(Files, AFailureNamesTheFileAndItsCommonCauseInChinese) {
  const Path missing = test::Sandbox() / "无此文件.txt";
  // Linux answers each write to this device with "no space left", so a full disk needs no
  // preparation.
  const Path full = "/dev/full";
  // CONFIG.CFG is a file, so a path that goes on below it fails for not being a folder.
  const Path underAFile = test::Installation() / "CONFIG.CFG" / "x";
  const std::pair<std::function<void()>, std::string> failures[] = {
      {[&] { files::Read(missing); }, "文件或文件夹不存在"},
      {[&] { files::Current().Append(full, {}, "entry"); }, "磁盘已满"},
      {[&] { files::Read(underAFile); }, "路径中有一项不是文件夹"},
  };
  for (const auto& [fail, cause] : failures) {
    try {
      fail();
      ADD_FAILURE() << cause;
    } catch (const files::EFileError& error) {
      EXPECT_THAT(error.Message().ToUtf8(), testing::EndsWith("”：" + cause));
    }
  }
  // A cause without a Chinese wording keeps the system's own text.
  EXPECT_EQ(SystemErrorText(EMLINK).ToUtf8(), std::generic_category().message(EMLINK));
}

TEST(Files, ANameIsFoundIgnoringCaseAndReplacedUnderItsOwnSpelling) {
  const Path folder = test::Sandbox() / "Data";
  files::MakeFolder(folder);
  files::ReplaceAtomically(folder / "Table_B.cds", "old");
  files::ReplaceAtomically(test::Sandbox() / "data/table_b.cds", "new");
  files::Copy(folder / "TABLE_B.CDS", folder / "table_b.cds");
  EXPECT_THAT(files::List(folder), testing::ElementsAre("Table_B.cds"));
  EXPECT_EQ(files::Read(folder / "table_b.CDS"), "new");
}

TEST(Files, AReplacedFileStaysWithThoseWhoSharedIt) {
  const Path file = test::Sandbox() / "ZOVO.mdb";
  files::ReplaceAtomically(file, "old");
  const auto rights = [&] {
    struct stat status {};
    stat(file.c_str(), &status);
    return std::tuple(status.st_uid, status.st_gid, status.st_mode);
  };
  // Only root can give a file away.
  std::ignore = chown(file.c_str(), 1234, 5678);
  chmod(file.c_str(), 0660);
  // The rights are read after chown, so the test holds whether or not the change of owner was
  // permitted.
  const auto former = rights();
  files::ReplaceAtomically(file, "new");
  EXPECT_EQ(rights(), former);
}

TEST(Files, AnOutsideNameStaysInsideItsFolder) {
  // The backslash separates folders here, yet the second byte of 錦 in GBK is also a backslash and
  // must not split the name.
  EXPECT_EQ(files::Inside("/lib", "图\\錦.png"_t), Path("/lib/图/錦.png"));
  for (const Text& name : {"../x"_t, "a/../../x"_t, "..\\x"_t, "/etc/passwd"_t, "a\0b"_t}) {
    EXPECT_FALSE(files::Inside("/lib", name)) << name;
  }
}

}  // namespace
}  // namespace pq
