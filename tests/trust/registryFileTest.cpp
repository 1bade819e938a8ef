// The user's registry is a file that people edit too.
#include <gmock/gmock.h>

#include <climits>

#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "support/sandbox.h"

namespace pq::registry {
namespace {

Path HiveFile() { return test::Sandbox() / "user-config/pq/registry.ini"; }

// Comments, characters that GBK lacks, a line that means nothing, both ends of line, no last end.
constexpr char kWrittenByHand[] =
    "\xEF\xBB\xBF; 由管理员设置 😀\n"
    "[Software\\Merid\\Vorel\\Report]\r\n"
    "# 样式服务器 Ünïcødé ✓\n"
    "ReportServerHost=\"styles.example/😀\"\n"
    "ReportServerPort=81\r\n"
    "just a line\n"
    "\n"
    "[Other]\n"
    "Name=\"₿ 𝄞\"";

// Each step makes in `expected` the one change that the write should make in the file, so a line
// that is reordered, recoded or lost fails the comparison.
TEST(RegistryFile, AWriteChangesOnlyTheLineOfItsValue) {
  files::MakeFolder(HiveFile().parent_path());
  files::ReplaceAtomically(HiveFile(), kWrittenByHand);
  std::string expected = kWrittenByHand;
  const Key report(Hive::kCurrentUser, "Software\\Merid\\Vorel\\Report"_t);

  // The key is in lower case, the file's line is not. The write must find it regardless of case
  // and keep its spelling and its CRLF: ReportServerPort=81 becomes ReportServerPort=82.
  report.Write("reportserverport"_t, 82);
  expected.replace(expected.find("=81"), 3, "=82");
  EXPECT_EQ(files::Read(HiveFile()), expected);

  report.Write("ShowRuler"_t, "0"_t);
  expected.insert(expected.find("just a line"), "ShowRuler=\"0\"\n");
  Key(Hive::kCurrentUser, "Other"_t).Write("Count"_t, 1);
  // The text ends without a line end, so the first newline here closes the Name line before
  // Count=1 can follow.
  expected += "\nCount=1\n";
  Key(Hive::kCurrentUser, "New"_t).Write("名"_t, "值"_t);
  expected += "[New]\n名=\"值\"\n\n";
  EXPECT_EQ(files::Read(HiveFile()), expected);

  Key(Hive::kCurrentUser, "New"_t).Delete();
  // Deleting the key must also take the empty line that came with its section.
  EXPECT_EQ(files::Read(HiveFile()), expected.substr(0, expected.find("[New]")));
  EXPECT_EQ(report.Read("ReportServerPort"_t), Value(82));
  // A comment line must not be readable as a value.
  EXPECT_EQ(report.Read("# 样式服务器 Ünïcødé ✓"_t), std::nullopt);
}

TEST(RegistryFile, EachNameAndValueComesBackAsItWasWritten) {
  const Key key(Hive::kCurrentUser, "Software\\錦\\Round"_t);
  const Text names[] = {"a"_t,      "; not a comment"_t, "#1"_t,     "[名]"_t,
                        "x=y%41"_t, "錦|\\"_t,           " 两端 "_t, Text::FromGbk("\xFE")};
  // The text "81" has to come back as text, not as the number 81.
  const Value values[] = {Value(0),
                          Value(INT32_MIN),
                          Value(INT32_MAX),
                          Value("81"_t),
                          Value(Text()),
                          Value(" \"引号\" "_t),
                          Value("%41=;#\r\n\t[x]"_t),
                          Value(Text::FromGbk("\x81")),
                          Value(Text::FromGbk("\xAA\xA1\x81\x5C"))};
  for (const Text& name : names) {
    for (const Value& value : values) {
      key.Write(name, value);
      EXPECT_EQ(key.Read(name), value) << name;
    }
  }
  // A second pass, because a later write that damaged an earlier name's line would go unseen in
  // the loop above.
  for (const Text& name : names) EXPECT_EQ(key.Read(name), values[std::size(values) - 1]) << name;
}

}  // namespace
}  // namespace pq::registry
