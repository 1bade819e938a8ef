// The print options of a style while the user edits them: what depends on what, what is refused,
// and what is written back.
#pragma once

#include <set>

#include "engine/data/sortText.h"
#include "engine/data/splitter.h"
#include "model/settings.h"

namespace pq::fuSetTemplate {

enum class Switch {
  kNewTable,
  kPrintGridLine,
  kFixRow,
  kAutoCalLineCount,
  kUsePos,
  kQuickPrint,
  kWordWrap,
  kOneRow,
  kOnePage,
  kShowAllTotal,
  kRemoveEmptyLines,
  kDetailSort,
  kFenDan,
  kFenDanOnePage,
  kSplitAndCount,
};

// The smallest of each is 1.
inline constexpr int kMaxFixLineCount = 9999;
inline constexpr int kMaxTablePerPage = 50;
inline constexpr int kMaxFenDanCount = 65535;

struct Complaint {
  Text message;
  bool aboutTablePerPage = false;
};

class TemplateOptions {
 public:
  // Options that exclude each other are settled as if the user had ticked them one by one.
  explicit TemplateOptions(const pqModel::PrintOptions& print);

  // As typed, so possibly out of range.
  int FixLineCount = 1;
  int TablePerPage = 1;
  int FenDanBegin = 1;
  int FenDanEnd = 1;
  std::vector<pqEngine::SortKey> SortKeys;

  bool IsOn(Switch option) const { return on_.contains(option); }
  // Also changes what depends on the option.
  void Set(Switch option, bool on);
  bool IsEnabled(Switch option) const;
  bool IsFixLineCountEnabled() const { return fixLineCountEnabled_; }
  bool IsTablePerPageEnabled() const { return !IsOn(Switch::kAutoCalLineCount); }

  const Text& FenDanField() const { return fenDanField_; }
  // Also chooses the first mode when there is none.
  void SetFenDanField(const Text& field);
  // None of the enumerators while no mode is chosen.
  pqEngine::SplitKeyMode FenDanMode() const { return fenDanMode_; }
  // Also resets both counts.
  void SetFenDanMode(pqEngine::SplitKeyMode mode);
  // Empty when the mode has no use for the count.
  Text FenDanBeginCaption() const;
  Text FenDanEndCaption() const;

  // Appends it as ascending. False when the field is listed already.
  bool AddSortField(const Text& field);

  // In the order in which to tell them; none when the options may be written.
  std::vector<Complaint> ValidateOptions() const;
  // Leaves alone what the dialog does not edit.
  void WriteTo(pqModel::PrintOptions& print) const;

 private:
  void ApplyRule(Switch option, bool on);
  void KeepAsOnlyPaging(Switch option);
  void UpdateFixLineEnabled();
  Text CheckFenDanCounts() const;
  std::optional<Complaint> FindConflict() const;

  std::set<Switch> on_;
  bool fixLineCountEnabled_ = true;
  int startPage_;
  Text fenDanField_;
  pqEngine::SplitKeyMode fenDanMode_;
};

}  // namespace pq::fuSetTemplate
