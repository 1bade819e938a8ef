/*
 * Chooses the template that a bill's header asks for, checks values before they enter its fields,
 * and keeps one code for the process that tells whether the bill in the data files is whole.
 * SetRefusedBill and SetRowsNotLoaded set that code, TakeNewRows can lift it, and RequireWholeBill
 * throws while it is not 0. The template functions report a missing name as a complaint for the
 * user, but a missing field as an exception.
 */
#include "activex/billHeader.h"

#include <atomic>

#include "activex/pqOCXUtils.h"
#include "foundation/vlUtils.h"
#include "platform/table/packet.h"
#include "platform/variant/interfaces.h"

namespace pq::billHeader {
namespace {

TemplateChoice NamedTemplate(const table::Table& header, const Text& complaint) {
  const Text name = header.AsText(0, FieldNamed(header, StyleNameField()));
  if (name.IsEmpty()) return {.complaint = complaint};
  // The header holds the name without its ending: "A" gives "A.qvk".
  return {.name = name + ".qvk"_t};
}

// Shared by the writers and the panels of the process, since they all read the same files.
constinit std::atomic<int32_t> refusedBill = 0;
// In refusedBill: the rows that the engine was to fetch did not come. A writer's codes are
// positive.
constexpr int32_t kRowsNotLoaded = -1;

}  // namespace

// Stores without a condition, so a writer's 0 also lifts kRowsNotLoaded.
void SetRefusedBill(int32_t errCode) { refusedBill = errCode; }

void SetRowsNotLoaded() {
  int32_t whole = 0;
  // Takes effect only while the code is 0. A writer's code of 5 stays, in one atomic step, even if
  // it arrives at the same moment.
  refusedBill.compare_exchange_strong(whole, kRowsNotLoaded);
}

void TakeNewRows() {
  int32_t rowsNotLoaded = kRowsNotLoaded;
  // The reverse exchange: -1 becomes 0, but a writer's 5 stays, because new rows do not make up
  // for what the writer refused.
  refusedBill.compare_exchange_strong(rowsNotLoaded, 0);
}

void RequireWholeBill() {
  // Read once, so that the code tested is also the one in the message if another thread changes it
  // meanwhile.
  const int32_t errCode = refusedBill;
  if (errCode == kRowsNotLoaded) {
    throw Exception(
        "这张单据的明细数据没有加载，不能打印、预览、导出或设计；请重新加载明细或重新写入单据"_t);
  }
  if (errCode != 0) {
    throw Exception(Format(
        "这张单据的数据没有全部写入（ErrCode = %d），不能打印、预览、导出或设计；请重新写入单据"_t,
        errCode));
  }
}

std::vector<table::Field> CompanyFields() {
  return {
      {.name = "公司全名"_t, .size = 200}, {.name = "公司编号"_t, .size = 50},
      {.name = "联系人"_t, .size = 100},   {.name = "地址"_t, .size = 200},
      {.name = "电话"_t, .size = 200},     {.name = "邮编"_t, .size = 10},
      {.name = "税号"_t, .size = 100},     {.name = "开户银行"_t, .size = 100},
      {.name = "公司账号"_t, .size = 100}, {.name = "公司备注"_t, .size = 256},
  };
}

int FieldNamed(const table::Table& header, const Text& name) {
  if (const std::optional<int> field = header.FindField(name)) return *field;
  throw table::EDatabaseError(Format("主表中没有 %s 字段"_t, name));
}

void SetWhole(table::Table& table, int row, int field, const Text& value) {
  const table::Field& definition = table.FieldAt(field);
  // A size of 0 or less sets no limit. Without the lower bound a negative size would turn into a
  // huge unsigned one.
  const size_t size = std::max(definition.size, 0);
  const Text number = value.Trimmed();
  // With a size of 5, "123456" would be cut to "12345" and counts as a loss, while "12345"
  // followed by two blanks keeps its digits and is stored.
  const bool losesDigits = size > 0 && value.Size() > size && value.Left(size).Trimmed() != number;
  if (losesDigits && vlUtils::IsNumeric(number)) {
    throw table::EDatabaseError(Format("字段“%s”只能容纳 %d 字节，数值“%s”放不下"_t,
                                       definition.name, definition.size, value));
  }
  table.Set(row, field, value);
}

std::optional<int32_t> StyleNumber(const table::Table& header) {
  const std::optional<int> field = header.FindField(StyleNumberField());
  if (!field) return std::nullopt;
  // A header without rows gives 0, which TemplateByNumber refuses, while a missing field gives
  // nothing at all.
  if (header.RowCount() == 0) return 0;
  // Clamped, since a plain narrowing could turn a large number into that of another style:
  // 3000000000 becomes 2147483647.
  return std::clamp<int64_t>(header.AsInteger(0, *field), INT32_MIN, INT32_MAX);
}

TemplateChoice TemplateByName(const table::Table& header) {
  return NamedTemplate(header, "无效的打印样式文件名称！"_t);
}

TemplateChoice TemplateByNumber(IpqReport& report, const table::Table& header,
                                int32_t styleNumber) {
  if (styleNumber == 0) return {.complaint = "无效的打印样式编号！"_t};
  // Starts out zeroed, so the length stays 0 unless the engine fills in a name. A stored name is
  // used as it is, without an added ending; otherwise the header's style name decides.
  ShortString stored{};
  report.GetStyleTemplateName(styleNumber, stored);
  if (stored.length > 0) return {.name = FromShortString(stored)};
  return NamedTemplate(header, "没有传入样式名称!"_t);
}

}  // namespace pq::billHeader
