#include "ui/dialogs/templateOptions.h"

#include "base/pqResource.h"
#include "platform/text/format.h"

namespace pq::fuSetTemplate {
namespace {

using enum Switch;
using pqEngine::SplitKeyMode;

constexpr int kMaxStartPage = 999;

bool IsMadeOf(const Text& text, char filler) { return text == Text::Repeat(filler, text.Size()); }

bool IsKnown(SplitKeyMode mode) {
  return mode >= SplitKeyMode::kWhole && mode <= SplitKeyMode::kIgnoreEmpty;
}

}  // namespace

TemplateOptions::TemplateOptions(const pqModel::PrintOptions& print)
    : FixLineCount(std::clamp(print.FixLineCount, 1, kMaxFixLineCount)),
      TablePerPage(std::clamp(print.TablePerPage, 1, kMaxTablePerPage)),
      FenDanBegin(std::clamp(print.FenDanBegin, 1, kMaxFenDanCount)),
      FenDanEnd(std::clamp(print.FenDanEnd, 1, kMaxFenDanCount)),
      startPage_(std::clamp(print.StartPage, 0, kMaxStartPage)),
      fenDanMode_(static_cast<SplitKeyMode>(print.FenDanMode)) {
  // Of two that exclude each other the later one stays.
  Set(kNewTable, print.NewTable);
  Set(kPrintGridLine, print.PrintGridLine);
  Set(kFixRow, print.FixRow);
  Set(kAutoCalLineCount, print.AutoCalLineCount);
  Set(kUsePos, print.UsePOS);
  Set(kQuickPrint, print.QuickPrint);
  Set(kWordWrap, print.WordWrap);
  Set(kOneRow, print.OneRow == 1);
  Set(kOnePage, print.OnePage);
  Set(kShowAllTotal, print.ShowAllTotal);
  Set(kFenDanOnePage, print.FenDanOnePage);
  Set(kSplitAndCount, print.SplitAndCount());
  Set(kFenDan, print.FenDan == 1);
  Set(kDetailSort, print.DetailSort());
  Set(kRemoveEmptyLines, print.RemoveEmptyLines());

  SortKeys = pqEngine::ParseSortText(print.DetailSortFields);
  if (IsOn(kFenDan)) fenDanField_ = print.FenDanField;
  UpdateFixLineEnabled();
}

void TemplateOptions::Set(Switch option, bool on) {
  const bool changed = on ? on_.insert(option).second : on_.erase(option) > 0;
  if (changed) ApplyRule(option, on);
}

void TemplateOptions::ApplyRule(Switch option, bool on) {
  switch (option) {
    case kOneRow:
      FixLineCount = 1;
      UpdateFixLineEnabled();
      break;
    case kOnePage:
    case kFenDanOnePage:
      if (on) KeepAsOnlyPaging(option);
      UpdateFixLineEnabled();
      break;
    case kFixRow:
      if (on) KeepAsOnlyPaging(option);
      break;
    case kAutoCalLineCount:
      if (!on) {
        fixLineCountEnabled_ = true;
        break;
      }
      TablePerPage = 1;
      Set(kFixRow, false);
      Set(kOnePage, false);
      UpdateFixLineEnabled();  // After the rules of what it has switched off.
      break;
    case kFenDan:
      fenDanField_ = {};
      if (on) break;
      Set(kFenDanOnePage, false);
      Set(kSplitAndCount, false);
      break;
    case kDetailSort:
      SortKeys.clear();
      break;
    default:
      break;
  }
}

void TemplateOptions::KeepAsOnlyPaging(Switch option) {
  for (const Switch other : {kFixRow, kOnePage, kFenDanOnePage}) {
    if (other != option) Set(other, false);
  }
}

void TemplateOptions::UpdateFixLineEnabled() {
  fixLineCountEnabled_ =
      !IsOn(kOneRow) && !IsOn(kOnePage) && !IsOn(kFenDanOnePage) && !IsOn(kAutoCalLineCount);
}

bool TemplateOptions::IsEnabled(Switch option) const {
  if (option == kFixRow || option == kOnePage) return !IsOn(kAutoCalLineCount);
  if (option == kFenDanOnePage || option == kSplitAndCount) return IsOn(kFenDan);
  return true;
}

void TemplateOptions::SetFenDanField(const Text& field) {
  fenDanField_ = field;
  if (!IsKnown(fenDanMode_)) SetFenDanMode(SplitKeyMode::kWhole);
}

void TemplateOptions::SetFenDanMode(SplitKeyMode mode) {
  fenDanMode_ = mode;
  FenDanBegin = FenDanEnd = 1;
}

Text TemplateOptions::FenDanBeginCaption() const {
  if (fenDanMode_ == SplitKeyMode::kLeft) return "左边几位"_t;
  return fenDanMode_ == SplitKeyMode::kMiddle ? "从左边第几位"_t : Text();
}

Text TemplateOptions::FenDanEndCaption() const {
  if (fenDanMode_ == SplitKeyMode::kRight) return "右边几位"_t;
  return fenDanMode_ == SplitKeyMode::kMiddle ? "到第几位"_t : Text();
}

bool TemplateOptions::AddSortField(const Text& field) {
  const auto isSame = [&](const pqEngine::SortKey& key) { return SameText(key.fieldName, field); };
  if (std::ranges::any_of(SortKeys, isSame)) return false;
  SortKeys.push_back({field});
  return true;
}

std::vector<Complaint> TemplateOptions::ValidateOptions() const {
  std::vector<Complaint> complaints;
  if (IsOn(kFenDan)) {
    if (IsMadeOf(fenDanField_, '*') || IsMadeOf(fenDanField_, ' ')) {
      return {{"分单字段名称不能为空"_t}};
    }
    if (Text message = CheckFenDanCounts(); !message.IsEmpty()) {
      complaints.push_back({std::move(message)});
    }
  }
  if (const auto conflict = FindConflict()) {
    complaints.push_back(*conflict);
  } else if (IsOn(kDetailSort) && SortKeys.empty()) {
    complaints.push_back({"你已经选择了【明细排序】，你必须设定一个明细排序字段才能继续。"_t});
  }
  return complaints;
}

Text TemplateOptions::CheckFenDanCounts() const {
  if (fenDanMode_ == SplitKeyMode::kLeft && FenDanBegin <= 0) return "左边几位必须大于0"_t;
  if (fenDanMode_ == SplitKeyMode::kRight && FenDanEnd <= 0) return "右边几位必须大于0"_t;
  if (fenDanMode_ == SplitKeyMode::kMiddle && std::min(FenDanBegin, FenDanEnd) <= 0) {
    return "从左边第几位和到第几位必须都大于0"_t;
  }
  return {};
}

std::optional<Complaint> TemplateOptions::FindConflict() const {
  const auto wrong = [](const Text& what) {
    return Format(pqResource::LoadResString(pqResource::kWrongSetting), what);
  };
  const auto needsOneTable = [&](const Text& option) {
    return Complaint{.message = wrong(Format("你选择了【%s】，每页表数必须为1。"_t, option)),
                     .aboutTablePerPage = true};
  };
  const bool severalTables = TablePerPage > 1;
  if (IsOn(kSplitAndCount) && severalTables) return needsOneTable("分单后只打印汇总数据"_t);
  if (IsOn(kSplitAndCount) && IsOn(kOnePage)) {
    return Complaint{wrong("【连续打印】和【分单后只打印汇总数据】不能同时使用。"_t)};
  }
  if (IsOn(kFenDanOnePage) && severalTables) return needsOneTable("分单＋连续打印"_t);
  if (IsOn(kFenDan) && severalTables) return needsOneTable("分单打印"_t);
  if (IsOn(kFenDan) && IsOn(kOnePage)) {
    return Complaint{wrong("你选择了【分单打印】，则不能再选择【连续打印】。"_t)};
  }
  return std::nullopt;
}

void TemplateOptions::WriteTo(pqModel::PrintOptions& print) const {
  print.NewTable = IsOn(kNewTable);
  print.PrintGridLine = IsOn(kPrintGridLine);
  print.FixLineCount = std::clamp(FixLineCount, 1, kMaxFixLineCount);
  print.TablePerPage = std::clamp(TablePerPage, 1, kMaxTablePerPage);
  print.FixRow = IsOn(kFixRow);
  print.UsePOS = IsOn(kUsePos);
  print.QuickPrint = IsOn(kQuickPrint);
  print.OnePage = IsOn(kOnePage);
  print.WordWrap = IsOn(kWordWrap);
  print.ShowAllTotal = IsOn(kShowAllTotal);
  print.AutoCalLineCount = IsOn(kAutoCalLineCount);
  print.OneRow = IsOn(kOneRow) ? 1 : 0;
  print.StartPage = startPage_;
  print.SetRemoveEmptyLines(IsOn(kRemoveEmptyLines));

  const bool splits = IsOn(kFenDan);
  print.FenDan = splits ? 1 : 0;
  print.FenDanField = splits ? fenDanField_ : Text();
  print.FenDanMode = splits ? static_cast<int>(fenDanMode_) : 0;
  print.FenDanBegin = splits ? FenDanBegin : 0;
  print.FenDanEnd = splits ? FenDanEnd : 0;
  print.FenDanOnePage = splits && IsOn(kFenDanOnePage);
  print.SetSplitAndCount(splits && IsOn(kSplitAndCount));

  print.SetDetailSort(IsOn(kDetailSort));
  print.DetailSortFields = IsOn(kDetailSort) ? pqEngine::BuildSortText(SortKeys) : Text();
}

}  // namespace pq::fuSetTemplate
