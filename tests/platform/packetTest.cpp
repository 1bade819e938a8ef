/*
 * Tests the two forms in which a table travels, a compact binary packet and an XML one, by
 * building small packets, reading them and comparing the tables or the error messages. Shared
 * helpers make the sample table and the XML frame. Broken packets must end in an exception whose
 * text names the cause.
 */
#include "platform/table/packet.h"

#include <gmock/gmock.h>

#include "support/failure.h"
#include "support/sandbox.h"
#include "support/tables.h"

namespace pq::table {
namespace {

using namespace std::string_literals;
using enum FieldType;
using test::FailureOf;
using test::RowTexts;
using testing::ElementsAre;
using testing::HasSubstr;

Table Sample() {
  // The later rows are shorter than the field list, so the sample also covers values that are
  // missing, next to an empty text and a text that ends in a zero byte.
  return test::MakeTable({{"品名", kString, 400},
                          {"数量", kLargeint},
                          {"单价", kCurrency},
                          {"急", kBoolean},
                          {"时间", kDateTime}},
                         {{"螺栓", "-5000000000", "0.1", "True", "2024-02-29 13:05:09.250"},
                          {std::string(200, 'x') + '\0'},
                          {""},
                          {}});
}

std::string Xml(const std::string& fields, const std::string& rows) {
  return "<DATAPACKET Version='2.0'><METADATA><FIELDS>" + fields +
         "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

TEST(BinaryPacket, HasTheDocumentedLayout) {
  // Lengths are written plus one, so "xy" starts with 3, an empty text is 1 and a missing value is
  // 0. The width 300 takes two bytes of seven bits, low first: 44 + 2 * 128. The integer 258 takes
  // eight bytes, low first: 2 + 1 * 256. The s suffix keeps the zero bytes.
  EXPECT_EQ(test::MakePacket({{"a", kString, 300}, {"n", kInteger}}, {{"xy", "258"}, {""}}),
            "PQDP\1\2"
            "\2a\1\xAC\2"
            "\2n\3\0"
            "\2"
            "\3xy\x09\2\1\0\0\0\0\0\0"
            "\1\0"s);
}

TEST(BinaryPacket, CarriesEveryValueThroughAFile) {
  for (const Table& table : {Sample(), Table()}) {
    // Saved and loaded under names that differ in letter case, so the file must be found
    // regardless of it. The second table replaces the first in the same file.
    SaveToFile(table, test::Sandbox() / "Table_M.cds");
    EXPECT_TRUE(LoadFromFile(test::Sandbox() / "table_m.cds") == table);
  }
}

TEST(BinaryPacket, ReadsItsOwnPacketBackAsTheCheckedReaderDoes) {
  for (const Table& table : {Sample(), Table()}) {
    const Bytes packet = ToPacket(table);
    EXPECT_TRUE(FromOwnPacket(packet) == table);
    EXPECT_TRUE(FromOwnPacket(packet) == FromPacket(packet));
  }
}

TEST(BinaryPacket, RefusesEveryCutAndSurvivesEveryChangedByte) {
  const Bytes packet = ToPacket(Sample());
  EXPECT_THROW(FromPacket(packet + '\0'), EDatabaseError);
  for (size_t at = 0; at < packet.size(); ++at) {
    EXPECT_THROW(FromPacket(packet.substr(0, at)), EDatabaseError) << at;
    for (const char byte : {'\0', '\x7F', '\xFF'}) {
      Bytes changed = packet;
      changed[at] = byte;
      try {
        // A changed byte may still give a valid table, so no failure is demanded. Reading out the
        // rows makes sure that the values can be used too, and anything thrown but an Exception
        // fails the test.
        RowTexts(FromPacket(changed));
      } catch (const Exception&) {
      }
    }
  }
}

TEST(BinaryPacket, RefusesCountsAndValuesThatItCannotHold) {
  // Reads as 2147483647, at seven bits a byte. As a count of fields or rows it promises far more
  // than the packet holds, and without fields a row would take no bytes at all, so that case has
  // its own message.
  const Bytes huge = "\xFF\xFF\xFF\xFF\x07";
  const std::pair<Bytes, const char*> cases[] = {
      {"PQDP\2\0\0"s, "版本为 2"},
      {"PQDP\1" + huge, "已损坏"},
      {"PQDP\1\1\2a\1\0"s + huge, "已损坏"},
      {"PQDP\1\0"s + huge, "没有定义字段"},
      {"PQDP\1\1\2a\3\0\1\2x"s, "已损坏"},
      {"PQDP\1\1\2a\6\0\1\x09"s + Bytes(8, '\xFF'), "NAN"},
      {"PQDP\1\1\2a\x09\0\1\x09"s + Bytes(8, '\x7F'), "ftDate"},
      {"GIF89a", "无法识别"},
  };
  for (const auto& c : cases) {
    // The message is compared, not just the throw, so that a case cannot pass by failing for
    // another reason.
    EXPECT_THAT(FailureOf([&] { FromPacket(c.first); }), HasSubstr(c.second));
  }
}

TEST(XmlPacket, ReadsEachType) {
  // The definition brings its own quotes because further attributes may follow the type. Names and
  // types come in mixed case on purpose. A string of width 3 keeps one of two Chinese characters,
  // while string.uni of width 4 keeps four.
  const struct {
    std::string definition;
    std::string written;
    FieldType type;
    std::string text;
  } cases[] = {
      {"'string' width='3'", "六角", kString, "六"},
      {"'string'", "a&amp;b&#13;&#10;", kString, "a&b\r\n"},
      {"'string.uni' WIDTH='4'", "六角螺栓", kWideString, "六角螺栓"},
      {"'I2'", "-7", kSmallint, "-7"},
      {"'i8'", "5000000000", kLargeint, "5000000000"},
      {"'r8' subtype='MONEY'", "12.50", kCurrency, "12.5"},
      {"'fixed' WIDTH='4' DECIMALS='2'", "123456.78", kBcd, "123456.78"},
      {"'boolean'", "FALSE", kBoolean, "False"},
      {"'date'", "20240229", kDate, "2024-02-29"},
      {"'time'", "13:05:09250", kTime, "13:05:09"},
      {"'dateTime'", "20240229T13:05:09250", kDateTime, "2024-02-29 13:05:09"},
      {"'datetime'", "20240229", kDateTime, "2024-02-29"},
      {"'bin.hex' SUBTYPE='Text'", "备注", kMemo, "备注"},
      {"'bin.hex' SUBTYPE='Binary'", "YWJj ZA==", kBlob, "abcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.definition);
    // The first row has an attribute that no field defines, which must be ignored, and the second
    // has none, which must give null.
    const Table table = FromPacket(Xml("<FIELD attrname='f' fieldtype=" + c.definition + "/>",
                                       "<ROW f='" + c.written + "' other='1'/><ROW/>"));
    EXPECT_EQ(table.FieldAt(0).type, c.type);
    EXPECT_THAT(RowTexts(table), ElementsAre(c.text, ""));
    // RowTexts shows null and empty text alike, so null is asked for separately.
    EXPECT_TRUE(table.IsNull(1, 0));
  }
}

TEST(XmlPacket, ComesInUtf8OrGbkOrAsText) {
  const std::string body =
      Xml("<FIELD attrname='率' fieldname='率（%）' fieldtype='string'/>", "<ROW 率='錦'/>");
  const Text gbk = Text::FromUtf8("<?xml version='1.0' encoding='GBK'?>" + body);
  // Bytes are decoded by their mark or their declared encoding, while the last packet is already
  // text. Rows refer to the field by attrname, but the table takes its name from fieldname.
  const Variant packets[] = {Variant::Blob{"\xEF\xBB\xBF" + body}, Variant::Blob{gbk.Gbk()},
                             Text::FromUtf8("<?xml version='1.0' encoding='UTF-8'?>" + body)};
  for (const Variant& packet : packets) {
    EXPECT_TRUE(FromVariant(packet) == test::MakeTable({"率（%）"}, {{"錦"}}));
  }
  EXPECT_THROW(FromVariant(5), EDatabaseError);
}

TEST(XmlPacket, RefusesWhatIsNoSoundTable) {
  const std::string field = "<FIELD attrname='n' fieldtype='i4'/>";
  std::string manyFields;
  std::string emptyRows;
  // 3000 fields times 3000 empty rows would make nine million nulls out of a small packet.
  for (int i = 0; i < 3000; ++i) {
    manyFields += "<FIELD attrname='f" + std::to_string(i) + "' fieldtype='i4'/>";
    emptyRows += "<ROW/>";
  }
  const std::pair<std::string, const char*> cases[] = {
      {"<html/>", "不是数据包"},
      {Xml("", ""), "没有字段定义"},
      {Xml(field + field, ""), "重复"},
      {Xml("<FIELD attrname='n' fieldtype='nested'/>", ""), "nested"},
      {Xml("<FIELD attrname='n' fieldtype='string' WIDTH='-1'/>", ""), "长度 -1"},
      {Xml(field, "<ROW n='many'/>"), "“many”"},
      {Xml("<FIELD attrname='n' fieldtype='date'/>", "<ROW n='20230229'/>"), "ftDate"},
      {Xml("<FIELD attrname='n' fieldtype='bin.hex'/>", "<ROW n='='/>"), "Base64"},
      {Xml(manyFields, emptyRows), "空值过多"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(FailureOf([&] { FromPacket(c.first); }), HasSubstr(c.second));
  }
  const std::string whole = Xml(field, "<ROW n='1'/>");
  // The row itself is complete, so only the missing end tags can give the cut away.
  EXPECT_THROW(FromPacket(whole.substr(0, whole.find("</ROWDATA>"))), Exception);
}

}  // namespace
}  // namespace pq::table
