#include "data/readers/detailColumns.h"

#include <algorithm>

#include "data/readers/jsonMembers.h"
#include "data/readers/tableBuilder.h"
#include "foundation/vlUtils.h"

namespace pq::pqDataReader {
namespace {

constexpr int kDefaultFieldSize = 256;

// The lists of all groups, end to end.
struct Groups {
  TextList captions;
  TextList dataFields;
  TextList reportFields;
};

void AppendTexts(TextList& texts, const json::List& values) {
  for (const json::Value& value : values) texts.push_back(value.ToText());
}

Groups ReadGroups(const json::List& columnExpands) {
  Groups groups;
  for (const json::Value& item : columnExpands) {
    const json::Object& group = item.AsObject();
    AppendTexts(groups.captions, GetJSONList(group, "captions"_t));
    AppendTexts(groups.dataFields, GetJSONList(group, "dataFields"_t));
    AppendTexts(groups.reportFields, GetJSONList(group, "reportFields"_t));
  }
  CheckColumnCount(groups.dataFields.size());
  if (groups.captions.empty() && !groups.dataFields.empty()) {
    throw Exception("动态列有“dataFields”却没有“captions”"_t);
  }
  return groups;
}

const DetailColumn* FindColumn(const DetailColumns& columns, const Text& dataField) {
  const auto found = std::find_if(columns.begin(), columns.end(), [&](const DetailColumn& column) {
    return column.dataField == dataField;
  });
  return found == columns.end() ? nullptr : &*found;
}

// The formatter, or null, for each place in a group. The pattern begins at the first data field
// that the document declares.
std::vector<const TpqDataFormatter*> GroupPattern(const DetailColumns& declared,
                                                  const Groups& groups) {
  const TextList& names = groups.dataFields;
  if (names.empty()) return {};
  std::vector<const TpqDataFormatter*> pattern(names.size() / groups.captions.size());
  auto name = std::find_if(names.begin(), names.end(),
                           [&](const Text& candidate) { return FindColumn(declared, candidate); });
  for (size_t place = 0; place < pattern.size() && name != names.end(); ++place, ++name) {
    const DetailColumn* column = FindColumn(declared, *name);
    if (!column || !column->formatter) continue;
    if (std::count(pattern.begin(), pattern.end(), column->formatter.get()) > 0) {
      throw Exception(names[place] + " 的DataFormatter已加过"_t);
    }
    pattern[place] = column->formatter.get();
  }
  return pattern;
}

int SizeInResponse(const Text& dataField, const FieldPositions& fields,
                   const json::List& fieldSizes) {
  const std::optional<size_t> position = fields.Find(dataField);
  if (!position) return kDefaultFieldSize;
  return DetailFieldSize(fieldSizes[CheckedIndex(*position, fieldSizes.size())].AsInteger());
}

}  // namespace

FieldPositions::FieldPositions(const json::List& fields) {
  for (size_t i = 0; i < fields.size(); ++i) positions_.try_emplace(fields[i].ToText(), i);
}

std::optional<size_t> FieldPositions::Find(const Text& name) const {
  const auto found = positions_.find(name);
  if (found == positions_.end()) return std::nullopt;
  return found->second;
}

int DetailFieldSize(int declaredSize) {
  if (declaredSize > kMaxFieldSize / 2) throw Exception(Format("字段长度 %d 过大"_t, declaredSize));
  return declaredSize < 1 ? kDefaultFieldSize : declaredSize * 2;
}

DetailColumns ReadDetailColumns(const json::List& detailFields) {
  CheckColumnCount(detailFields.size());
  DetailColumns columns;
  for (const json::Value& value : detailFields) {
    const json::Object& item = value.AsObject();
    const Text& caption = GetJSONString(item, "name"_t);
    if (&value == &detailFields.front() && caption == RowNoFieldName()) continue;
    columns.push_back({.caption = caption,
                       .size = DetailFieldSize(GetJSONIntegerDef(item, "size"_t, -1)),
                       .dataField = GetJSONStringDef(item, "dataField"_t),
                       .formatter = MakeFormatter(item),
                       .item = &item});
  }
  return columns;
}

DetailColumns ExpandDynamicColumns(DetailColumns declared, const json::List& columnExpands,
                                   const FieldPositions& fields, const json::List& fieldSizes) {
  const Groups groups = ReadGroups(columnExpands);
  const std::vector<const TpqDataFormatter*> pattern = GroupPattern(declared, groups);
  const bool hasReportNames = groups.reportFields.size() == groups.dataFields.size();

  DetailColumns dynamic(groups.dataFields.size());
  for (size_t i = 0; i < dynamic.size(); ++i) {
    DetailColumn& column = dynamic[i];
    column.caption = column.dataField = groups.dataFields[i];
    const DetailColumn* own = hasReportNames ? nullptr : FindColumn(declared, column.dataField);
    if (own != nullptr) {
      column.caption = own->caption;
      column.size = own->size;
    } else {
      if (hasReportNames && !groups.reportFields[i].IsEmpty()) {
        column.caption = groups.reportFields[i];
      }
      column.size = SizeInResponse(column.dataField, fields, fieldSizes);
    }
    const TpqDataFormatter* formatter = pattern.empty() ? nullptr : pattern[i % pattern.size()];
    if (formatter) column.formatter = formatter->Clone();
  }

  std::erase_if(declared, [&](const DetailColumn& column) {
    return GetJSONBoolean(*column.item, "isDynamic"_t) ||
           vlUtils::TextInArray(column.dataField, groups.dataFields);
  });
  std::move(dynamic.begin(), dynamic.end(), std::back_inserter(declared));
  return declared;
}

}  // namespace pq::pqDataReader
