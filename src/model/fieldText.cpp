/*
 * Translates between a cell's text and a FieldReference. ParseFieldText and BuildFieldText share
 * kPrefixes, where the row is the ValueType, so the table and the enum must change together. The
 * names of the system fields are tied to SystemField by position in the same way.
 */
#include "model/fieldText.h"

#include <charconv>

#include "platform/core/exception.h"

namespace pq::pqModel {
namespace {

constexpr char kMasterPrefix = '@';
constexpr char kSystemPrefix = '`';
constexpr std::string_view kSummaryStarts = "!*/\\^|~";
constexpr std::string_view kOtherStarts = "#@`";

// `whole` opens a reference to the full value, `digit` one to a single digit of it.
struct Prefixes {
  std::string_view whole;
  std::string_view digit;
};

// By ValueType. A prefix stands before the longer one that begins with it.
constexpr Prefixes kPrefixes[] = {{"#", "/#"},  {"!", "/!"}, {"!!", "\\!"}, {"^", "/^"},
                                  {"~", "\\~"}, {"*", "/*"}, {"**", "\\*"}, {"|", "/|"}};

bool StartsWithAnyOf(const Text& text, std::string_view characters) {
  return !text.IsEmpty() && characters.find(text[0]) != std::string_view::npos;
}

// Whether `text` is `prefix` and at least one byte more.
bool Continues(const Text& text, std::string_view prefix) {
  return text.Size() > prefix.size() && text.Gbk().starts_with(prefix);
}

// from_chars leaves the value alone when the byte is no hex digit, so kNoDigit comes back; 'C'
// gives 12.
int HexDigitValue(char digit) {
  int value = kNoDigit;
  std::from_chars(&digit, &digit + 1, value, 16);
  return value;
}

}  // namespace

FieldReference ParseFieldText(const Text& text) {
  if (!HasFieldPrefix(text)) return {};
  if (text[0] == kMasterPrefix) return {.kind = FieldKind::kMaster, .name = text.Mid(1)};
  if (text[0] == kSystemPrefix) return {.kind = FieldKind::kSystem, .name = text.Mid(1)};

  // Runs backwards so that longer prefixes are tried first. "!!金额" must match "!!" in row 2; row 1
  // would take it for a page total of a field named "!金额".
  for (size_t index = std::size(kPrefixes); index-- > 0;) {
    const auto type = static_cast<ValueType>(index);
    const Prefixes& prefixes = kPrefixes[index];
    if (Continues(text, prefixes.whole)) {
      return {.valueType = type, .name = text.Mid(prefixes.whole.size())};
    }
    if (Continues(text, prefixes.digit)) {
      // The digit is the last byte: "/^金额2" gives kGrandTotal, digit 2 and the name 金额.
      const size_t last = text.Size() - 1;
      return {.valueType = type,
              .digitIndex = HexDigitValue(text[last]),
              .name = text.Left(last).Mid(prefixes.digit.size())};
    }
  }
  return {};
}

Text BuildFieldText(const FieldReference& reference) {
  const bool hasDigit = reference.digitIndex >= 0;
  Text text;
  if (reference.kind == FieldKind::kMaster) {
    text += kMasterPrefix;
  } else if (reference.kind == FieldKind::kSystem) {
    text += kSystemPrefix;
  } else {
    const auto index = static_cast<size_t>(reference.valueType);
    // The type indexes the table below, so a value outside the enum must stop here.
    Assert(reference.kind == FieldKind::kDetail && index < std::size(kPrefixes));
    text = Text::FromGbk(hasDigit ? kPrefixes[index].digit : kPrefixes[index].whole);
  }
  text += reference.name;
  // One hex character keeps the digit a single byte for ParseFieldText: 12 is written as "C".
  if (hasDigit) text += Format("%X"_t, reference.digitIndex);
  return text;
}

bool HasFieldPrefix(const Text& text) {
  // A prefix needs at least one byte after it, so a lone "#" is plain text.
  return text.Size() >= 2 && (IsSummaryField(text) || StartsWithAnyOf(text, kOtherStarts));
}

bool IsDataField(const Text& text) { return text.StartsWith('#'); }

bool IsSummaryField(const Text& text) { return StartsWithAnyOf(text, kSummaryStarts); }

bool IsInCapitals(ValueType type) {
  return type == ValueType::kPageTotalCapitals || type == ValueType::kGrandTotalCapitals ||
         type == ValueType::kRunningTotalCapitals;
}

TextList DigitCaptions(ValueType type) {
  const Text& captions = IsInCapitals(type)
                             ? "分,角,元,拾,佰,仟,万,十万,百万,千万,亿,拾亿,佰亿,所有位"_t
                             : "分,角,元,十,百,千,万,十万,百万,千万,亿,十亿,百亿,所有位"_t;
  return captions.Split(',');
}

const TextList& SystemFields() {
  // Built on first use and never destroyed, so the returned reference stays valid even while the
  // program shuts down.
  static const auto* const names = new TextList(
      "页码,时间,日期,时间日期,总页码,凭证分号,年,月,日,总页,本页行数,本页行号,日期时间,分单字段,总行数"_t
          .Split(','));
  return *names;
}

SystemField SystemFieldIndex(const Text& name) {
  const TextList& names = SystemFields();
  // A name that is not found gives the distance to the end, 15, which is kUnknown. A new name
  // therefore needs its enumerator at the same position before kUnknown.
  return static_cast<SystemField>(std::ranges::find(names, name) - names.begin());
}

}  // namespace pq::pqModel
