#include "ui/dialogs/templateOptions.h"

#include <gmock/gmock.h>

#include <functional>

namespace pq::fuSetTemplate {
namespace {

using enum Switch;
using pqEngine::SplitKeyMode;
using pqModel::PrintOptions;
using Change = std::function<void(PrintOptions&)>;

PrintOptions Written(const TemplateOptions& options, PrintOptions print = {}) {
  options.WriteTo(print);
  return print;
}

void Split(PrintOptions& print) {
  print.FenDan = 1;
  print.FenDanField = "#客户"_t;
  print.FenDanMode = 4;
  print.FenDanBegin = 3;
  print.FenDanEnd = 7;
}

void Sort(PrintOptions& print, const Text& fields) {
  print.SetDetailSort(true);
  print.DetailSortFields = fields;
}

TEST(TemplateOptions, OpeningAndAcceptingChangesOnlyWhatTheRulesForbid) {
  const Change nothing = [](auto&) {};
  const struct {
    const char* name;
    Change stored;
    Change changed;
  } cases[] = {
      {"every switch the other way",
       [](auto& p) {
         p.NewTable = p.PrintGridLine = p.WordWrap = false;
         p.FixRow = p.UsePOS = p.QuickPrint = p.ShowAllTotal = true;
         p.SetRemoveEmptyLines(true);
         p.TablePerPage = 3;
         p.StartPage = 12;
       },
       nothing},
      {"what the dialog does not edit",
       [](auto& p) {
         p.Options = 0x7009;
         p.Copies = p.Reserved3 = 5;
         p.Expressions = {{"税额"_t, "金额 * 0.13"_t, 6}};
       },
       nothing},
      {"split and sorted",
       [](auto& p) {
         Split(p);
         Sort(p, "#金额<降序>;品名<升序>"_t);
         p.FenDanOnePage = true;
         p.SetSplitAndCount(true);
       },
       nothing},
      {"no split mode", [](auto& p) { Split(p), p.FenDanMode = 0; }, nothing},
      {"bare sort fields", [](auto& p) { Sort(p, "A;B<降序>;C;"_t); },
       [](auto& p) { p.DetailSortFields = "A<升序>;B<降序>;C<升序>"_t; }},
      {"automatic rows", [](auto& p) { p.AutoCalLineCount = p.FixRow = true, p.TablePerPage = 2; },
       [](auto& p) { p.FixRow = false, p.TablePerPage = 1; }},
      {"one row", [](auto& p) { p.OneRow = 1; }, [](auto& p) { p.FixLineCount = 1; }},
      {"continuous twice", [](auto& p) { Split(p), p.OnePage = p.FenDanOnePage = true; },
       [](auto& p) { p.OnePage = false; }},
      {"out of range", [](auto& p) { p.StartPage = INT_MAX, p.FixLineCount = -4; },
       [](auto& p) { p.StartPage = 999, p.FixLineCount = 1; }},
      {"leftovers of what is off",
       [](auto& p) { Split(p), p.FenDan = 0, p.DetailSortFields = "A<升序>"_t; },
       [](auto& p) { p = {}; }},
  };
  for (const auto& each : cases) {
    PrintOptions stored;
    each.stored(stored);
    PrintOptions expected = stored;
    each.changed(expected);
    EXPECT_TRUE(Written(TemplateOptions(stored), stored) == expected) << each.name;
  }
}

TEST(TemplateOptions, SwitchesExcludeAndDisableEachOther) {
  const struct {
    std::vector<Switch> clicks;
    std::set<Switch> on;
    std::set<Switch> disabled;
    bool rowCountEnabled;
  } cases[] = {
      {{kFixRow, kOnePage}, {kOnePage}, {kFenDanOnePage, kSplitAndCount}, false},
      {{kOnePage, kFixRow}, {kFixRow}, {kFenDanOnePage, kSplitAndCount}, true},
      {{kFenDan, kOnePage, kFenDanOnePage}, {kFenDan, kFenDanOnePage}, {}, false},
      {{kFenDan, kFenDanOnePage, kFixRow}, {kFenDan, kFixRow}, {}, true},
      {{kFenDan, kFenDanOnePage, kSplitAndCount, kFenDan},
       {},
       {kFenDanOnePage, kSplitAndCount},
       true},
      {{kFenDan, kFixRow, kAutoCalLineCount},
       {kFenDan, kAutoCalLineCount},
       {kFixRow, kOnePage},
       false},
      {{kFenDan, kOnePage, kAutoCalLineCount, kAutoCalLineCount}, {kFenDan}, {}, true},
      {{kOnePage, kAutoCalLineCount},
       {kAutoCalLineCount},
       {kFixRow, kOnePage, kFenDanOnePage, kSplitAndCount},
       false},
      {{kAutoCalLineCount, kFenDan, kFenDanOnePage, kFenDanOnePage},
       {kAutoCalLineCount, kFenDan},
       {kFixRow, kOnePage},
       false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    TemplateOptions options({});
    for (const Switch option : each.clicks) options.Set(option, !options.IsOn(option));
    for (const Switch option :
         {kFixRow, kOnePage, kAutoCalLineCount, kFenDan, kFenDanOnePage, kSplitAndCount}) {
      EXPECT_EQ(options.IsOn(option), each.on.contains(option));
      EXPECT_EQ(options.IsEnabled(option), !each.disabled.contains(option));
    }
    EXPECT_EQ(options.IsFixLineCountEnabled(), each.rowCountEnabled);
  }
}

TEST(TemplateOptions, ComplaintsComeInTheirOrder) {
  const std::string mend = "你的设置有错，请修改！";
  const struct {
    std::vector<Switch> on;
    const char* field = "#客户";
    SplitKeyMode mode = SplitKeyMode::kWhole;
    int begin = 1;
    int end = 1;
    int tables = 1;
    std::vector<std::string> messages;
  } cases[] = {
      {.on = {kFenDan, kSplitAndCount}, .mode = SplitKeyMode::kLeft, .end = 0},
      {.on = {kFenDan}, .field = "***", .tables = 2, .messages = {"分单字段名称不能为空"}},
      {.on = {kFenDan}, .field = "  ", .messages = {"分单字段名称不能为空"}},
      {.on = {kFenDan},
       .mode = SplitKeyMode::kLeft,
       .begin = 0,
       .tables = 2,
       .messages = {"左边几位必须大于0", "你选择了【分单打印】，每页表数必须为1。" + mend}},
      {.on = {kFenDan}, .mode = SplitKeyMode::kRight, .end = 0, .messages = {"右边几位必须大于0"}},
      {.on = {kFenDan, kDetailSort},
       .mode = SplitKeyMode::kMiddle,
       .end = 0,
       .messages = {"从左边第几位和到第几位必须都大于0",
                    "你已经选择了【明细排序】，你必须设定一个明细排序字段才能继续。"}},
      {.on = {kFenDan, kSplitAndCount, kOnePage},
       .tables = 2,
       .messages = {"你选择了【分单后只打印汇总数据】，每页表数必须为1。" + mend}},
      {.on = {kFenDan, kSplitAndCount, kOnePage},
       .messages = {"【连续打印】和【分单后只打印汇总数据】不能同时使用。" + mend}},
      {.on = {kFenDan, kFenDanOnePage},
       .tables = 2,
       .messages = {"你选择了【分单＋连续打印】，每页表数必须为1。" + mend}},
      {.on = {kFenDan, kOnePage, kDetailSort},
       .messages = {"你选择了【分单打印】，则不能再选择【连续打印】。" + mend}},
  };
  for (const auto& each : cases) {
    TemplateOptions options({});
    for (const Switch option : each.on) options.Set(option, true);
    options.SetFenDanField(Text::FromUtf8(each.field));
    options.SetFenDanMode(each.mode);
    options.FenDanBegin = each.begin;
    options.FenDanEnd = each.end;
    options.TablePerPage = each.tables;
    std::vector<std::string> messages;
    for (const Complaint& c : options.ValidateOptions()) messages.push_back(c.message.ToUtf8());
    EXPECT_EQ(messages, each.messages);
  }
}

TEST(TemplateOptions, AnEmptiedCountIsNotWrittenAsZero) {
  TemplateOptions options({});
  options.FixLineCount = options.TablePerPage = 0;
  EXPECT_EQ(Written(options).FixLineCount, 1);
  EXPECT_EQ(Written(options).TablePerPage, 1);
}

}  // namespace
}  // namespace pq::fuSetTemplate
