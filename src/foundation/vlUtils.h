// The helpers that every module uses: paths, message boxes, text tests, rounding, the busy cursor.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "platform/core/exception.h"
#include "platform/desktop/desktop.h"
#include "platform/files/path.h"
#include "platform/text/dateTime.h"
#include "platform/variant/variant.h"

namespace pq::vlUtils {

// Paths and files. Folders end in a separator.

// The folder of the host's program.
Path HostPath();
// This library's file, its bare name and its folder.
Path ModuleFileName();
Text ModuleShortName();
Path ModulePath();
inline Text NameBeforeDot(const Text& name) { return name.Before('.'); }
// Trimmed, with a separator at the end.
Path IncludeSlash(const Text& folder);

// Throws, beginning with `caption`, for a name that is empty or holds one of \/:*?"<>|.
void CheckFileName(const Text& name, const Text& caption);
// Creates the folder with its parents, or throws.
bool ForceDir(const Path& folder);
// 0 for a missing file.
int64_t FileSizeOf(const Path& file);
// The system's words for errno.
Text LastErrorText();

// Message boxes. None throws, and off the host's thread none waits: the text is logged instead.

using desktop::Answer;
using desktop::Buttons;
using desktop::Icon;

struct BoxFlags {
  Icon icon = Icon::kInformation;
  Buttons buttons = Buttons::kOk;
};
// Whether, in the control library, the box is ownerless and above all windows.
enum class CheckOcx { kNo, kYes };
enum class LogIt { kNo, kYes };

Answer ShowMessageBox(const Text& title, const Text& text, BoxFlags flags = {},
                      CheckOcx checkOcx = CheckOcx::kNo);
// Titled "系统提示".
Answer ShowBox(const Text& text, BoxFlags flags, CheckOcx checkOcx = CheckOcx::kNo);
void ShowInfo(const Text& text);
void ShowError(const Text& text, LogIt logIt = LogIt::kNo);
// Both throw EAbort after the box.
[[noreturn]] void ShowInfoAndAbort(const Text& text);
[[noreturn]] void ShowErrorAndAbort(const Text& text);
bool AskYesNo(const Text& title, const Text& text);
bool Confirm(const Text& text);
Answer AskYesNoCancel(const Text& title, const Text& text);
bool AskOkCancel(const Text& text);

// Logs `text`, and returns what a box that shows it must add: empty, unless the entry went to
// another place than the user would look.
using ErrorLogHook = Text (*)(const Text& text);
void SetErrorLogHook(ErrorLogHook hook);
Text CallErrorLogHook(const Text& text);

void ShowInfoFmt(const Text& pattern, const auto&... arguments) {
  ShowInfo(Format(pattern, arguments...));
}
void ShowErrorFmt(LogIt logIt, const Text& pattern, const auto&... arguments) {
  ShowError(Format(pattern, arguments...), logIt);
}
bool ConfirmFmt(const Text& pattern, const auto&... arguments) {
  return Confirm(Format(pattern, arguments...));
}
void LogErrorFmt(const Text& pattern, const auto&... arguments) {
  CallErrorLogHook(Format(pattern, arguments...));
}

// Text tests and conversions.

// Nothing but blanks, tabs and line breaks.
bool IsBlankText(const Text& text);
bool HasDoubleByteChars(const Text& text);
// At most 100 digits, "." and "-", the first "-" in front.
bool IsNumberText(const Text& text);
// At most 100 characters that WrittenNumber reads: 12, -.5, 5.55E-17.
bool IsFloatText(const Text& text);
// Whether "007" is a number or a code.
enum class LeadingZero { kAllow, kReject };
// As IsFloatText, but thousands separators are allowed.
bool IsNumeric(const Text& text, LeadingZero leadingZero = LeadingZero::kAllow);
// The value of a text that IsNumeric accepts; what a bill's cells, totals, expressions and exports
// make of a number held as text.
std::optional<double> NumberOfText(const Text& text);
bool IsNonNegativeNumber(const Text& text);
// Counts from 1; 0 when absent.
int CharPos(char ascii, const Text& text);
// True for exactly "T", "True", "1", "Y", "y", "是" and "真".
bool StrToBoolean(const Text& text);
Text RemoveThousandSeparators(const Text& text);
// Thousands separators are allowed.
double TextToFloat(const Text& text, double fallback = 0);
// The same for the bytes of a text, without a copy where they read as a number as they stand.
double TextToFloat(ByteView gbk, double fallback = 0);
bool IsAllStarsOrBlank(const Text& text);
inline TextList SplitToStrings(const Text& text, char separator) { return text.Split(separator); }
// `fallback` for null and for a text that is no number; all but numbers and texts throw.
int32_t VarToIntDef(const Variant& value, int32_t fallback = 0);
double VarToFloatDef(const Variant& value, double fallback = 0);
inline Variant IfThenVar(bool condition, const Variant& a, const Variant& b) {
  return condition ? a : b;
}
// Without regard to case, as are StartsWithText and ContainsText.
bool TextInArray(const Text& text, std::span<const Text> texts);
inline bool TextInArray(const Text& text, std::initializer_list<Text> texts) {
  return TextInArray(text, std::span(texts.begin(), texts.size()));
}
bool StartsWithText(const Text& text, const Text& prefix);
bool ContainsText(const Text& text, const Text& part);
// 2024年3月5日
Text FormatChineseDate(DateTime date);
// The text was cut inside a double-byte character.
bool EndsInHalfChar(const Text& text);
inline Text LeftText(const Text& text, int bytes) { return text.Left(std::max(bytes, 0)); }
inline Text ReplaceAllText(const Text& text, const Text& old, const Text& replacement) {
  return text.Replaced(old, replacement);
}

// Numbers and bits.

inline bool IsZero(double value) { return value > -1E-11 && value < 1E-11; }
// Throws EConvertError for what 64 bits cannot hold.
int64_t RoundHalfAway(double value);
// To a multiple of ten to the power `digits`: -2 rounds to hundredths. Half goes away from zero,
// judged on the decimal digits, so 2.675 gives 2.68.
double RoundToDigits(int digits, double value);
constexpr uint32_t SetBit(uint32_t value, unsigned bit) { return value | 1u << bit % 32; }
constexpr uint32_t ClearBit(uint32_t value, unsigned bit) { return value & ~SetBit(0, bit); }
constexpr bool BitIsSet(uint32_t value, unsigned bit) { return (value & SetBit(0, bit)) != 0; }

// The cursor. Off the host's thread these do nothing.

void SetHourGlass();
void RestoreCursor();
// They nest.
void BeginBusy();
void EndBusy();

// The busy cursor for one scope: `const vlUtils::BusyCursor busy;`
class [[nodiscard]] BusyCursor {
 public:
  BusyCursor() { BeginBusy(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  ~BusyCursor() { EndBusy(); }
};

// Debug text goes to standard error while a debugger is attached; true when it went.

bool SendDebugText(const Text& text);
bool SendDebugTextTimed(const Text& text);
bool SendDebugFmt(const Text& pattern, const auto&... arguments) {
  return SendDebugTextTimed(Format(pattern, arguments...));
}

template <class Class>
bool IsClassNamed(const auto* object) {
  return dynamic_cast<const Class*>(object) != nullptr;
}

}  // namespace pq::vlUtils
