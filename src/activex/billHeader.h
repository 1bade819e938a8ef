// The header of a bill as the writer and the panel know it: its file, its fixed fields, and the
// template that it asks for.
#pragma once

#include "platform/files/path.h"
#include "platform/table/table.h"
#include "pq/pqReportIntf.h"

namespace pq::billHeader {

inline const Text& StyleNumberField() { return "样式编号"_t; }
inline const Text& StyleNameField() { return "样式名称"_t; }
// In the order in which a page lists their values.
std::vector<table::Field> CompanyFields();

// Throws when there is no such field.
int FieldNamed(const table::Table& header, const Text& name);

// Stores `value` in a field of the writer's or the panel's tables. A text longer than its field is
// cut at a whole character, but a number cut so would be another amount: it throws EDatabaseError
// naming the field, unless only blanks around it are lost.
void SetWhole(table::Table& table, int row, int field, const Text& value);

// The data files hold a bill that a writer of this process refused in part, by the code that it
// gave; 0 when it wrote the whole bill. A refused bill must not reach paper, the screen or a file.
void SetRefusedBill(int32_t errCode);
// The rows of the bill were to come from a server and did not: the files keep those of the bill
// before, beside this bill's header. Unless a writer's code stands already.
void SetRowsNotLoaded();
// Rows of this bill have replaced those of the bill before; a writer's code stays.
void TakeNewRows();
// Throws the writer's error while the data files hold a refused bill.
void RequireWholeBill();

// Nothing when the header lacks the field.
std::optional<int32_t> StyleNumber(const table::Table& header);

// Either a template's name or, for the user, why there is none.
struct TemplateChoice {
  Text name;
  Text complaint;
};

// The template that bears the header's style name.
TemplateChoice TemplateByName(const table::Table& header);
// The template stored under `styleNumber` or, when there is none, the one of that name.
TemplateChoice TemplateByNumber(IpqReport& report, const table::Table& header, int32_t styleNumber);

}  // namespace pq::billHeader
