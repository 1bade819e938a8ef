/*
 * Builds report streams byte by byte and checks what the serializer reads from them, writes back
 * or refuses. PresentLayout makes a stream for a chosen version, LegacyLayout the older
 * arrangement, and Patched damages either at a known offset. Expected values follow from the order
 * of the fields in PresentLayout, so a change there also moves the offsets used by the refusal
 * tests. Failed loads must leave the model, and failed saves the file, as they were.
 */
#include <gmock/gmock.h>

#include <random>

#include "model/pqSerializer.h"
#include "model/pqStream.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/sandbox.h"
#include "support/styleStreams.h"
#include "support/styles.h"

namespace pq::pqModel {
namespace {

using test::CellTexts;
using test::FailureOf;
using testing::HasSubstr;

// The general message, for damage that no check of a single value has named.
const std::string kDamaged = "加载报表样式失败，文件已损坏或格式已不支持";

using namespace test::streams;

// The links of each cell are the line and column of its master, the number of its children, then
// the line and column of each child. By default the upper cell has no master (-1, -1) and one
// child at (1, 0), and the lower cell names (0, 0) as its master.
struct Variation {
  int version = 0xAB73;
  bool shortVersion = false;
  Bytes upperLinks = Ints({-1, -1, 1, 1, 0});
  Bytes lowerLinks = Ints({0, 0, 0});
};

// Two lines of one cell, merged, in which nearly every field has a value of its own.
Bytes PresentLayout(const Variation& variation = {}) {
  // If() adds a field only from the version that introduced it, so one function yields the stream
  // of each version of this layout.
  const int v = variation.version;
  const auto cell = [&](const Bytes& measures, const char* text, const Bytes& links) {
    // The borders come as top, left, right, bottom, but their four colours as left, top, right,
    // bottom. Thus the top border has width 2 and colour 0x22, the left one width 3 and colour
    // 0x11.
    return Ints({5, 0, 38, 120}) + measures +                                    //
           Flags({1}) + Ints({2, 0}) + Flags({0}) + Ints({3, 1}) +               // top, left
           Flags({1}) + Ints({4, 9}) + Flags({1}) + Ints({5, 3}) +               // right, bottom
           If(v >= 0xAB67, Ints({0x11, 0x22, 0x33, 0x44})) +                     //
           Ints({2}) + Flags({1}) + Str("logo.png") + Str("￥") +                //
           Ints({0x101, 0xFF, 0x8000000F, 2, 3}) + Str(text) + Font() + links +  //
           Ints({1}) + Flags({0}) + Str("*2") + If(v >= 0xAB71, Ints({6, 7}));
  };
  // Integers are written low byte first, so the first two bytes alone still hold the version, as
  // in streams with a short one. After the print options come the number of lines and the number
  // of cells of each line, here 2, 1, 1, and only then the lines themselves. The upper cell
  // reaches from 42 to 124 and so covers both lines, 42 to 92 and 92 to 124.
  return Ints({v}).substr(0, variation.shortVersion ? 2 : 4) +
         Ints({100, 1000, 700, 38, 42, 45, 49, 10, 11, 12, 13}) +                  //
         If(v >= 0xAB72, Flags({1})) + Flags({0}) + If(v >= 0xAB70, Flags({0})) +  //
         Ints({14, 3}) + If(v >= 0xAB73, Ints({4})) + Ints({2, 1, 1}) +            //
         Ints({0, 50, 50, 42, 38, 42, 158, 92}) + If(v >= 0xAB66, Ints({0})) +     //
         cell(Ints({38, 42, 158, 124, 44, 50, 153, 66, 50, 32, 36}), "金额",       //
              variation.upperLinks) +                                              //
         Ints({1, 32, 0, 92, 38, 92, 158, 124}) +
         If(v >= 0xAB66, Ints({8})) +                                     //
         cell(Ints({38, 92, 158, 124, 44, 100, 153, 112, 0, 32, 0}), "",  //
              variation.lowerLinks) +                                     //
         Flags({1}) +
         Ints({15}) + Flags({1, 0}) + Ints({1}) + Str("仓库;品名") +               //
         Ints({2, 16, 17, 1}) + Flags({1, 0}) + Ints({4}) +                        //
         If(v >= 0xAB68, Str("a;b")) + Ints({0}) + Str("A4 横") + Ints({2, 18}) +  //
         Flags({1, 0}) + Str("针打") + Flags({1}) + Ints({2646, 1852}) +           //
         Ints({1}) + Str("税") + Str("金额*0.13") + Ints({6}) +                    //
         If(v >= 0xAB65, Ints({19, 20, 21})) + Flags({1}) + Bytes(16, '\0');
}

std::unique_ptr<TpqTemplate> Load(const Bytes& stream, Compat compat = Compat::kOff) {
  auto style = std::make_unique<TpqTemplate>();
  pqSerializer::Load(*style, stream, compat, PaperUse::kApplyToPrinter);
  return style;
}

// Overwrites four bytes and keeps the length, so the fields behind the patch stay where they are.
Bytes Patched(Bytes stream, size_t offset, int value) {
  return stream.replace(offset, 4, Ints({value}));
}

// The values differ from field to field, so two fields read in the wrong order show up as a
// mismatch.
TEST(Format, ReadsEveryFieldOfTheNewestVersion) {
  const auto style = Load(PresentLayout());
  EXPECT_EQ(style->Page, (PageSettings{1000, 700, 2646, 1852, 38, 42, 45, 49, 10, 11, 12, 13,
                                       "A4 横"_t, TpqOrientation{2}, "针打"_t, true, 19}));
  EXPECT_EQ(style->Print, (PrintOptions{.NewTable = false,
                                        .PrintGridLine = false,
                                        .FixLineCount = 14,
                                        .FixRow = true,
                                        .AutoCalLineCount = true,
                                        .TablePerPage = 3,
                                        .OneRow = 1,
                                        .FenDan = 1,
                                        .FenDanField = "仓库;品名"_t,
                                        .FenDanMode = 2,
                                        .FenDanBegin = 16,
                                        .FenDanEnd = 17,
                                        .Options = 4,
                                        .DetailSortFields = "a;b"_t,
                                        .UsePOS = true,
                                        .ShowAllTotal = true,
                                        .StartPage = 15,
                                        .QuickPrint = true,
                                        .WordWrap = false,
                                        .Copies = 4,
                                        .Expressions = {{"税"_t, "金额*0.13"_t, 6}},
                                        .Reserved2 = 18,
                                        .Reserved3 = 20,
                                        .Reserved4 = 21}));
  const TpqCell& cell = style->GetCellAt(0, 0);
  EXPECT_EQ(cell.Border(Side::kLeft), (CellBorder{false, PenStyle::kDash, 3, {0x11}}));
  EXPECT_EQ(cell.Border(Side::kTop), (CellBorder{true, PenStyle::kSolid, 2, {0x22}}));
  // A pen style of 9 is kept as read instead of being replaced.
  EXPECT_EQ(cell.Border(Side::kRight), (CellBorder{true, PenStyle{9}, 4, {0x33}}));
  EXPECT_EQ(cell.Border(Side::kBottom), (CellBorder{true, PenStyle::kDashDot, 5, {0x44}}));
  EXPECT_EQ(cell.BmpPath(), "logo.png"_t);
  EXPECT_EQ(cell.TextColor(), Color::Rgb(255, 0, 0));
  EXPECT_EQ(cell.GetHorzAlign(), HorzAlign::kRight);
  EXPECT_EQ(cell.TopPadding(), 6);
  EXPECT_TRUE(cell.GetLogFont().underline);
  // The stored position must have become a link to the very cell of the second line.
  EXPECT_EQ(&cell.GetChild(0), &style->GetCellAt(1, 0));
  EXPECT_TRUE(style->LastLine().IsBackCover());
}

TEST(Format, WritesTheNewestVersionByteForByte) {
  // Needs the default Variation to be the version that SaveToStream writes.
  EXPECT_EQ(Load(PresentLayout())->SaveToStream(), PresentLayout());
}

TEST(Format, ReadsEveryOlderVersionOfThePresentLayout) {
  for (const int v :
       {0xAA62, 0xAA63, 0xAB64, 0xAB65, 0xAB66, 0xAB67, 0xAB68, 0xAB69, 0xAB70, 0xAB71, 0xAB72}) {
    // Each version is read with its number in four bytes and in two.
    for (const bool shortVersion : {false, true}) {
      SCOPED_TRACE(testing::Message() << std::hex << v << ' ' << shortVersion);
      const auto style = Load(PresentLayout({v, shortVersion}));
      const TpqCell& cell = style->GetCellAt(0, 0);
      EXPECT_EQ(test::TextsOf(*style), (CellTexts{{"金额"}, {""}}));
      // The number of copies entered the stream with 0xAB73, so these versions fall back to one.
      EXPECT_EQ(style->Print.Copies, 1);
      EXPECT_EQ(style->Print.AutoCalLineCount, v >= 0xAB72);
      EXPECT_EQ(cell.BottomPadding(), v >= 0xAB71 ? 7 : 1);
      EXPECT_EQ(style->Print.PrintGridLine, v < 0xAB70);
      // Up to 0xAB67 the sort fields are taken from FenDanField, and 0xAB68 stores them without a
      // direction; in both cases the reader adds the ascending mark. From 0xAB69 on the text is
      // used as stored.
      EXPECT_EQ(style->Print.DetailSortFields.ToUtf8(), v >= 0xAB69   ? "a;b"
                                                        : v == 0xAB68 ? "a<升序>;b<升序>"
                                                                      : "仓库<升序>;品名<升序>");
      EXPECT_EQ(cell.Border(Side::kTop).color.value, v >= 0xAB67 ? 0x22u : 0);
      EXPECT_EQ(style->LastLine().IsBackCover(), v >= 0xAB66);
      EXPECT_EQ(style->Page.PaperBin, v >= 0xAB65 ? 19 : 0);
      // For 0xAA62 the stored width of 2646 is not used; the paper becomes 2970 wide, the long
      // side of A4.
      EXPECT_EQ(style->Page.PaperWidth, v == 0xAA62 ? 2970 : 2646);
      EXPECT_EQ(style->GetExpression(0).DataType, 6);
    }
  }
}

TEST(Format, ReadsEveryVersionOfTheLegacyLayout) {
  // The flag asks for a long version number. Only 0xAA61 and 0xAA62 are tried both ways.
  const std::pair<int, bool> cases[] = {
      {0xAA55, false}, {0xAA56, false}, {0xAA57, false}, {0xAA58, false}, {0xAA60, false},
      {0xAA61, false}, {0xAA61, true},  {0xAA62, false}, {0xAA62, true},  {0xAA63, false}};
  for (const auto& [v, longVersion] : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << v << ' ' << longVersion);
    const auto style = Load(LegacyLayout(v, longVersion), Compat::kOn);
    // A field that a version does not yet have must get its default: 0xAA55 has no number format
    // and gives -1, and below 0xAA57 there is no picture path.
    const TpqCell& cell = style->GetCellAt(0, 0);
    EXPECT_EQ(style->ReportScale, 75);
    EXPECT_EQ(cell.GetText(), "金额"_t);
    EXPECT_EQ(cell.CellRect(), (Rect{38, 42, 158, 92}));
    EXPECT_EQ(cell.Border(Side::kLeft), (CellBorder{false, PenStyle::kDash, 3}));
    EXPECT_EQ(cell.NumberFormat(), v > 0xAA55 ? 2 : -1);
    EXPECT_EQ(cell.BmpPath().ToUtf8(), v >= 0xAA57 ? "logo.png" : "");
    EXPECT_EQ(cell.MoneyFlag().ToUtf8(), v >= 0xAA58 ? "￥" : "");
    EXPECT_EQ(cell.WordWrap(), v < 0xAA61);
    EXPECT_EQ(cell.Expression().ToUtf8(), v >= 0xAA62 ? "*2" : "");
    EXPECT_EQ(style->Print.StartPage, 15);
    EXPECT_TRUE(style->Print.WordWrap);
    EXPECT_EQ(style->Print.Options, 0);
    EXPECT_EQ(style->Print.FenDanField.ToUtf8(), v >= 0xAA57 ? "仓库" : "");
    EXPECT_EQ(style->Page.PrinterName.ToUtf8(), v >= 0xAA57 ? "针打" : "");
    EXPECT_EQ(style->Page.UsePrinterName, v >= 0xAA57);
    EXPECT_EQ(style->Page.IsLandscape(), v == 0xAA60);
  }
  const auto style = Load(LegacyLayout(0xAA62, false, Str("针打")), Compat::kOn);
  EXPECT_TRUE(style->Page.PrinterName.IsEmpty());
  EXPECT_TRUE(style->Page.UsePrinterName);
}

TEST(Format, RefusesBadStreamsAndKeepsTheModel) {
  const Bytes good = PresentLayout();
  const auto badValue = [](const std::string& what) {
    return "加载报表样式失败：错误的文件格式，你所用的文件格式是：ab73，读出的" + what +
           " 不正常 (文件版本 ab73)";
  };
  // A string is stored as its length followed by its bytes, so the place where Str() is found is
  // also the place of the length.
  const size_t textLength = good.find(Str("金额"));
  // Between the start page and this string lie two flags of one byte and an integer of four; with
  // the start page's own four bytes that makes 10.
  const size_t startPage = good.find(Str("仓库;品名")) - 10;
  const Bytes none = Ints({-1, -1, 0});
  // A scale of 5000 is not plausible, so the reader tries a version of two bytes and takes the
  // scale from offset 2: the bytes 00 00 88 13 give 5000 * 65536 = 327680000. The line count is at
  // 63: 4 for the version, 44 for eleven integers, 3 for flags and 12 for three integers. A cell
  // count of 65536 passes the range check and fails only as damage. The last cases break the
  // links: a child count too large, a master that does not exist, a link known to one side only, a
  // cell linked to itself, and two cells that are each other's master.
  const std::pair<Bytes, std::string> cases[] = {
      {"", "错误的文件格式, 流大小为0字节"},
      {"\x73", "你所用的文件格式是:73,程序要求的文件格式是:ab73"},
      {Patched(good, 0, 0xAB74), "你所用的文件格式是:ab74"},
      {Patched(good, 4, 5000), badValue("ReportScale值 327680000")},
      {Patched(good, 63, 65537), badValue("行数值 65537")},
      {Patched(good, 67, -1), badValue("列数值 -1")},
      {Patched(good, 75, 1003), badValue("行索引值 1003")},
      {Patched(good, startPage, -101), badValue("起始页号值 -101")},
      {Patched(good, textLength, 65535), "读出的字符串长度 65535 是异常值"},
      {Patched(good, textLength, 0x7FFFFFFF), kDamaged},
      {Patched(good, 67, 65536), kDamaged},
      {Patched(good, good.find(Str("税")) - 4, 0x7FFFFFFF), kDamaged},
      {Patched(LegacyLayout(0xAA58), 55, 0x7FFFFFFF), kDamaged},
      {good.substr(0, 300), kDamaged},
      {PresentLayout({.upperLinks = Ints({-1, -1, 0x7FFFFFFF})}), kDamaged},
      {PresentLayout({.lowerLinks = Ints({5, 0, 0})}), kDamaged},
      {PresentLayout({.upperLinks = none}), kDamaged},
      {PresentLayout({.lowerLinks = none}), kDamaged},
      {PresentLayout({.upperLinks = Ints({0, 0, 1, 0, 0}), .lowerLinks = none}), kDamaged},
      {PresentLayout({.upperLinks = Ints({1, 0, 1, 1, 0}), .lowerLinks = Ints({0, 0, 1, 0, 0})}),
       kDamaged},
  };
  const auto style = test::MakeStyle({{"原样"}});
  const Bytes before = style->SaveToStream();
  for (const auto& c : cases) {
    EXPECT_THAT(FailureOf([&] { style->LoadFromStream(c.first, PaperUse::kKeepPaper); }),
                HasSubstr(c.second))
        << "case " << &c - cases;
  }
  // Equal bytes show that none of the refused streams left a trace in the model.
  EXPECT_EQ(style->SaveToStream(), before);
}

// What a cut stream lacks would otherwise read as zeros and defaults: another paper, no copies.
TEST(Format, RefusesAStreamOfThePresentLayoutThatWasCutShort) {
  const auto style = test::MakeStyle({{"原样"}});
  const Bytes before = style->SaveToStream();
  for (const int v : {0xAA62, 0xAA63, 0xAB64, 0xAB65, 0xAB68, 0xAB71, 0xAB72, 0xAB73}) {
    const Bytes whole = PresentLayout({.version = v});
    // The cuts run through the whole tail of the stream byte by byte, so they also fall inside
    // integers and strings.
    for (size_t cut = 1; cut <= 200; ++cut) {
      const Bytes stream = whole.substr(0, whole.size() - cut);
      ASSERT_EQ(FailureOf([&] { style->LoadFromStream(stream, PaperUse::kKeepPaper); }), kDamaged)
          << std::hex << v << std::dec << " cut by " << cut;
    }
  }
  EXPECT_EQ(style->SaveToStream(), before);

  // The legacy layout is read leniently: with its last 100 bytes gone it still loads and keeps the
  // printer name.
  const Bytes legacy = LegacyLayout(0xAA58);
  EXPECT_EQ(Load(legacy.substr(0, legacy.size() - 100), Compat::kOn)->Page.PrinterName, "针打"_t);
}

TEST(Format, WhateverLoadsDespiteDamageCanBeSavedAndLoadedAgain) {
  // A fixed seed makes each run damage the same bytes, so the round printed on failure can be
  // repeated.
  std::mt19937 random(4);
  const int extremes[] = {0, 1, -1, 65536, INT32_MAX, INT32_MIN};
  for (int round = 0; round < 3000; ++round) {
    Bytes stream = PresentLayout();
    for (int damage = 0; damage < 3; ++damage) {
      const size_t offset = random() % (stream.size() - 4);
      stream = Patched(stream, offset, extremes[random() % std::size(extremes)]);
    }
    TpqContent page;
    try {
      page.LoadFromStream(stream, PaperUse::kKeepPaper);
    } catch (const Exception&) {
      // A refusal is a valid outcome here, but only as an Exception; anything else that is thrown
      // fails the test.
      continue;
    }
    // What the reader accepts must also pass the checks of the writer, or a user could open a
    // report and not save it.
    ASSERT_NO_THROW(page.LoadFromStream(page.SaveToStream(), PaperUse::kKeepPaper)) << round;
  }
}

TEST(Format, NeverSavesWhatCouldNotBeReadBack) {
  const Path file = test::Sandbox() / "单.QVK";
  const auto style = test::MakeStyle({{"原样"}});
  style->SaveToFile(file);
  const auto refusal = [&] { return FailureOf([&] { style->SaveToFile(file); }); };

  // The faults pile up and none is undone, so each new message also shows the order of the checks:
  // lines without cells come before string lengths, and those before the start page.
  style->Print.StartPage = 65537;
  EXPECT_EQ(refusal(), "起始页号 65537 超出范围，不能保存");
  style->GetCellAt(0, 0).SetText(Text::Repeat('x', 65535));
  EXPECT_EQ(refusal(), "字符串长度 65535 是异常值，不能保存");
  style->AddLine();
  EXPECT_EQ(refusal(), "第 2 行没有单元格，不能保存");
  EXPECT_EQ(FailureOf([&] { style->SaveToFile({}); }), "保存文件名不能为空");

  // The file still holds the first save, since a refused save does not touch it.
  style->LoadFromFile(file);
  EXPECT_EQ(test::TextsOf(*style), CellTexts{{"原样"}});
}

TEST(Format, EachLoadStartsFromAFreshModel) {
  const std::pair<Bytes, Compat> older[] = {
      {LegacyLayout(0xAA55), Compat::kOn},
      {LegacyLayout(0xAA57), Compat::kOn},
      {LegacyLayout(0xAA62), Compat::kOn},
      {PresentLayout({.version = 0xAA62}), Compat::kOff},
      {PresentLayout({.version = 0xAB64}), Compat::kOff},
      {PresentLayout({.version = 0xAB67}), Compat::kOff},
  };
  for (const auto& [stream, compat] : older) {
    // The mask matters where char is signed: 0xAA would otherwise count as negative and spoil the
    // number in the trace.
    SCOPED_TRACE(testing::Message()
                 << std::hex << int{stream[0] & 0xFF} + (int{stream[1] & 0xFF} << 8));
    // Every option of the newest version is set, none of them to its default.
    const auto reused = Load(PresentLayout());
    // The stream does not set this option, so it is set by hand to see whether a load resets it.
    reused->Print.OnePage = true;
    pqSerializer::Load(*reused, stream, compat, PaperUse::kApplyToPrinter);
    const auto fresh = Load(stream, compat);
    EXPECT_EQ(reused->Page, fresh->Page);
    EXPECT_EQ(reused->Print, fresh->Print);
  }
}

TEST(Format, OnlyACompatibleLoadTakesAnAmbiguousVersionForLegacy) {
  const Path file = test::Sandbox() / "old.QVK";
  // 0xAA62 exists in both layouts, and the number alone does not tell which one follows. The
  // legacy stream has one line and the present one two, so the line count shows which reader was
  // used.
  files::ReplaceAtomically(file, LegacyLayout(0xAA62));
  TpqTemplate style;
  style.LoadFromFileCompat(file);
  EXPECT_EQ(style.LineCount(), 1);
  style.LoadFromStream(PresentLayout({.version = 0xAA62}));
  EXPECT_EQ(style.LineCount(), 2);
}

TEST(Stream, ReadsZerosPastItsEndAndNothingForANegativeLength) {
  // The negative length uses up its four bytes and no more. The next integer finds only 34 12 and
  // takes zeros for the two missing bytes, which gives 0x1234.
  pqStream::TpqMemoryStream stream(Ints({-7}) + "\x34\x12");
  EXPECT_TRUE(stream.ReadString().IsEmpty());
  EXPECT_EQ(stream.ReadInteger(), 0x1234);
  EXPECT_EQ(stream.ReadInteger(), 0);
}

}  // namespace
}  // namespace pq::pqModel
