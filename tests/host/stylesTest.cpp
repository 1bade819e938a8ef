// Styles as a host keeps them: chosen by number, and taken over from the update folder.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>

#include "host/builtLibrary.h"
#include "platform/compression/lzhuf.h"
#include "platform/files/files.h"
#include "platform/sql/database.h"

namespace pq::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Expected both of the update and of a print from the store, whichever of them meets the cut
// style.
constexpr char kDamaged[] = "加载报表样式失败，文件已损坏或格式已不支持";
// Cuts run from 1 to this number of bytes. The whole style must be longer than that: otherwise
// `size() - cut` would wrap round and substr would return the style uncut.
constexpr size_t kCuts = 200;

Path UpdateFolder() { return Installation() / "data/UPDATEQVK"; }
Path DoneFolder() { return UpdateFolder() / "更新成功"; }
// Opens the store anew on each call. The callers hold it in a short scope, so their handle is gone
// before the library next works on the file.
sql::Database Styles() { return sql::Database::Open(Installation() / "data/ZOVO.mdb"); }
// The store's key for a basic style is spelled like the name of its file in the update folder.
Text Key(const std::string& name) { return Text::FromUtf8(name + ".QVK"); }

// The basic styles of all templates, as stored.
std::map<Text, Bytes> StoredStyles() {
  sql::Database database = Styles();
  std::map<Text, Bytes> styles;
  for (sql::Query row = database.Select("SELECT FNames, FStream FROM printqvk"); row.Next();) {
    styles[row.TextAt(0)] = row.BlobAt(1);
  }
  return styles;
}

// A whole style as the library writes it.
Bytes BillStyle() {
  // Also leaves the style of 销售单 in the store, which the callers' later snapshots then include.
  // The store holds styles compressed, while the tests cut the plain bytes.
  StoreBillStyle(*NewReport());
  return compression::LzhufDecompress(StoredStyles().at(Key("销售单")));
}

// Makes the basic style of the template `from` the numbered style `index` of 销售单.
void MoveToBill(const std::string& from, int index, const std::string& description) {
  // The join takes the parent's ID from one row and the stream from the other, so both styles must
  // be stored already: if either is missing, nothing is inserted. The copy has to come before the
  // delete, which removes its source. The values are bound in the order of the question marks:
  // description, number, key.
  sql::Database database = Styles();
  database.Execute(
      "INSERT INTO printmode (PID, Fnames, FStream, FMemo, FtypeID)"
      " SELECT bill.ID, '', style.FStream, ?, ? FROM printqvk bill, printqvk style"
      " WHERE bill.FNames = '销售单.QVK' AND style.FNames = ?",
      {Text::FromUtf8(description), int64_t{index}, Key(from)});
  database.Execute("DELETE FROM printqvk WHERE FNames = ?", {Key(from)});
}

// Runs the update as a host does, and returns what the user was shown.
std::string UpdateAsAHost() {
  testing::internal::CaptureStderr();
  EXPORTED(UpdateQvk)();
  return testing::internal::GetCapturedStderr();
}

// The search goes on one byte after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The numbers of styles 0, 2 and 5 leave gaps, so that a style's place among them is not its
// number.
TEST(Styles, AChoiceIsKeptAsTheStylesOwnNumber) {
  NewBillReport();
  for (const auto& [index, title] : {std::pair{2, "第三联"}, {5, "第六联"}}) {
    StoreBillStyle(*NewReport(), title, title);
    MoveToBill(title, index, title);
  }
  // For the missing style 4, the numbered styles 2 and 5 make a count of two, so style 2 is kept
  // and the print's result is 1002.
  const struct {
    int chosen, kept;
    const char* page;
  } cases[] = {
      {5, 5, "第六联 A1\n货1\n"},
      {2, 2, "第三联 A1\n货1\n"},
      {0, 0, "销售单 A1\n货1\n"},
      {4, 2, "第三联 A1\n货1\n"}};  // Gone: the count of numbered styles serves, as before.
  JobTexts expected;
  for (const auto& c : cases) {
    // One report chooses and a new one prints, so the number has to travel through what the
    // library keeps, not through the object. The template is named first, as the number is chosen
    // among its styles.
    const auto chooser = NewReport();
    chooser->SetTemplateName(ToShortString("销售单"_t));
    chooser->SetStyleIndex(c.chosen);

    const auto next = NewReport();
    LoadBill(*next, "A1", 1);
    EXPECT_EQ(next->GetStyleIndex(), c.kept) << c.chosen;
    next->PrintWithoutDialog();
    EXPECT_EQ(next->GetResult(), 1000 + c.kept) << c.chosen;
    expected.push_back({c.page});
  }
  EXPECT_EQ(PrintedTexts(), expected);
}

// The member is initialized before the constructor's body runs, so the bill's style is in the
// store before the update folder is made, and before a test takes its snapshot.
class StyleUpdate : public testing::Test {
 protected:
  StyleUpdate() { files::MakeFolder(UpdateFolder()); }

  const Bytes style_ = BillStyle();
};

// Each kind of file that is refused takes every place among the others.
TEST_F(StyleUpdate, TakesTheSoundFilesWhereverTheOthersLie) {
  struct Kind {
    std::string file;
    Bytes content;
    std::string refusal;     // Empty for a file that is taken; FILE stands for its name.
    std::string storedName;  // Under which a wrong take would store it.
  };
  // The style cut in half is held only to the start of the message, which kDamaged shares. The
  // name ending in 01 comes with a whole style, so the name alone must cause its refusal.
  const Kind kinds[] = {
      {"销售单", style_.substr(0, style_.size() / 2), "加载报表样式失败", "销售单"},
      {"凭证", style_.substr(0, style_.size() - 20), kDamaged, "凭证"},
      {"凭证01", style_, "报表名“FILE”结尾包含两位或更多数字是非法的", "凭证"},
      {"收据", style_, "", "收据"},
  };
  // Starts sorted, as next_permutation reports the end when it wraps round to the sorted order.
  // This gives all 24 orders of the four files.
  std::array order{0, 1, 2, 3};
  do {
    // Clears the refused files and the folder of finished ones that the round before left, which
    // would upset the counts below.
    std::filesystem::remove_all(UpdateFolder());
    files::MakeFolder(UpdateFolder());
    std::string taken;
    std::vector<std::string> refusals;
    for (size_t place = 0; place < order.size(); ++place) {
      const Kind& kind = kinds[order[place]];
      // The letters a to d make the names sort in the order of the places: 2, 0, 1, 3 gives a凭证01,
      // b销售单, c凭证, d收据.
      const std::string prefix(1, static_cast<char>('a' + place));
      const std::string file = prefix + kind.file + ".QVK";
      files::ReplaceAtomically(UpdateFolder() / file, kind.content);
      if (kind.refusal.empty()) {
        taken = file;
      } else {
        // Occupies the name with a style in use, so that a wrong take would overwrite it and show
        // up in the comparison with the snapshot.
        StoreBillStyle(*NewReport(), prefix + kind.storedName, "在用");
        std::string refusal = kind.refusal;
        if (const size_t at = refusal.find("FILE"); at != std::string::npos) {
          refusal.replace(at, 4, file);
        }
        refusals.push_back("升级文件“" + file + "”出错，" + refusal);
      }
    }
    // Taken after the styles in use are stored and before the update runs, so that the update
    // alone can account for a difference.
    std::map<Text, Bytes> expected = StoredStyles();

    const std::string shown = UpdateAsAHost();
    const std::string trace = shown + " after " + std::to_string(order[0]) +
                              std::to_string(order[1]) + std::to_string(order[2]);
    EXPECT_EQ(Occurrences(shown, ": 升级文件"), 1u) << trace;  // One box.
    for (const std::string& refusal : refusals) {
      EXPECT_THAT(shown, HasSubstr(refusal)) << trace;
      EXPECT_THAT(LogText(), HasSubstr(refusal)) << trace;
    }
    EXPECT_EQ(files::List(DoneFolder()), std::vector<Path>{taken}) << trace;
    // The refused files stay where they were, beside the folder that holds the finished one.
    EXPECT_EQ(files::List(UpdateFolder()).size(), 1 + refusals.size()) << trace;
    std::map<Text, Bytes> found = StoredStyles();
    EXPECT_EQ(found.erase(Text::FromUtf8(taken)), 1u) << trace;
    // The store is not reset between rounds, so an earlier round may have stored this name
    // already. It is dropped here without a check, whereas the erase above requires it to be
    // found.
    expected.erase(Text::FromUtf8(taken));
    EXPECT_TRUE(found == expected) << trace;
  } while (std::ranges::next_permutation(order).found);
}

TEST_F(StyleUpdate, RefusesAStyleCutAtAnyOfItsLastBytes) {
  std::map<Text, Bytes> expected = StoredStyles();
  for (size_t cut = 1; cut <= kCuts; ++cut) {
    // The closing 号 keeps the number off the end of the name: 切12 would be refused for its two
    // last digits instead of its damage.
    const std::string name = "切" + std::to_string(cut) + "号";
    files::ReplaceAtomically(UpdateFolder() / (name + ".QVK"),
                             style_.substr(0, style_.size() - cut));
  }
  const std::string shown = UpdateAsAHost();
  EXPECT_EQ(Occurrences(shown, std::string("出错，") + kDamaged), kCuts);
  // The one entry beyond the cut files is the folder for finished ones, which is there but empty.
  EXPECT_EQ(files::List(UpdateFolder()).size(), kCuts + 1);
  EXPECT_THAT(files::List(DoneFolder()), IsEmpty());
  EXPECT_TRUE(StoredStyles() == expected);
}

TEST(Styles, AStoredStyleCutAtAnyOfItsLastBytesIsNotPrinted) {
  const Bytes style = BillStyle();
  {
    // The styles go straight into the table, past the checks of the update. Each is cut first and
    // compressed afterwards, so that decompression succeeds and the damage lies in the style
    // itself.
    sql::Database database = Styles();
    for (size_t cut = 1; cut <= kCuts; ++cut) {
      database.Execute("INSERT INTO printqvk (FNames, FStream, FSetId) VALUES (?, ?, 0)",
                       {Key("切" + std::to_string(cut) + "号"),
                        compression::LzhufCompress(style.substr(0, style.size() - cut))});
    }
  }
  // The data is loaded once. Only the template's name changes from one cut to the next.
  const auto report = NewReport();
  report->LoadData(WideText(BillJson("A1", 1)), 0, false);
  testing::internal::CaptureStderr();
  for (size_t cut = 1; cut <= kCuts; ++cut) {
    report->SetTemplateName(ToShortString(Key("切" + std::to_string(cut) + "号")));
    report->PrintWithoutDialog();
    ASSERT_EQ(report->GetResult(), -1) << cut;
    ASSERT_THAT(LastError(*report), HasSubstr(kDamaged)) << cut;
  }
  testing::internal::GetCapturedStderr();
  EXPECT_THAT(PrintedFiles(), IsEmpty());
}

}  // namespace
}  // namespace pq::test
