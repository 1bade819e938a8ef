/*
 * Runs the commands that a host sends one at a time, with their parameters as JSON. Run() clears
 * the shared result, parses the parameters, lends them to the handler through params_ and finds
 * the handler in a table. A document is built by CreateReport, then AddLine, AddCell and EndLine
 * for each line, then EndReport, which saves it. Until EndLine a line belongs to openLine_;
 * afterwards the template owns it and endedLine_ only points to it, so that it can still be
 * changed.
 */
#include "facade/jsonCommands.h"

#include "data/readers/jsonMembers.h"
#include "facade/pqFacade.h"
#include "foundation/vlIni.h"
#include "foundation/vlLog.h"
#include "platform/core/scope.h"

namespace pq::pqFacade {
namespace {

using pqDataReader::GetJSONBoolean;
using pqDataReader::GetJSONInteger;
using pqDataReader::GetJSONIntegerDef;
using pqDataReader::GetJSONString;

// A text that is not JSON counts as no parameters. A name of a file is read exactly, also where an
// escape writes a character that GBK cannot express: "?" in its place would name another file.
std::optional<json::Value> ParseParams(const Text& command, const Text& params) {
  try {
    return json::Parse(params,
                       NamesAFile(command) ? json::Strings::kExact : json::Strings::kQuestionMarks);
  } catch (const json::EJsonSyntax&) {
    return std::nullopt;
  } catch (const json::ENotGbk& error) {
    throw NotGbkName(error.Message());
  }
}

// "bill" becomes "bill.qvk", while "BILL.QVK" stays as it is. The name is cut to the field's size
// before the ending is checked.
ShortString WithExtension(const Text& templateName) {
  const Text name = templateName.Truncated(sizeof ShortString::bytes);
  return ToShortString(name.Lower().EndsWith(".qvk"_t) ? name : name + ".qvk"_t);
}

void SetProperties(IpqCellIntf& cell, const json::Object& params) {
  cell.SetText(ToShortString(GetJSONString(params, "Text"_t)));
  cell.SetWidth(GetJSONInteger(params, "Width"_t));
  cell.SetFontSize(GetJSONIntegerDef(params, "FontSize"_t, 9));
  cell.SetLeftLineVisible(GetJSONBoolean(params, "LeftLine"_t));
  cell.SetLeftLineWidth(GetJSONIntegerDef(params, "LeftLineWidth"_t, 1));
  cell.SetRightLineVisible(GetJSONBoolean(params, "RightLine"_t));
  cell.SetRightLineWidth(GetJSONIntegerDef(params, "RightLineWidth"_t, 1));
  cell.SetTopLineVisible(GetJSONBoolean(params, "TopLine"_t));
  cell.SetTopLineWidth(GetJSONIntegerDef(params, "TopLineWidth"_t, 1));
  cell.SetBottomLineVisible(GetJSONBoolean(params, "BottomLine"_t));
  cell.SetBottomLineWidth(GetJSONIntegerDef(params, "BottomLineWidth"_t, 1));
  cell.SetWordWrap(GetJSONBoolean(params, "WordWrap"_t));
  cell.SetNumberFormat(GetJSONIntegerDef(params, "Decimal"_t, -1));
  cell.SetHorzAlign(GetJSONIntegerDef(params, "HorzAlign"_t, 0));
  cell.SetVertAlign(GetJSONIntegerDef(params, "VertAlign"_t, 1));
}

}  // namespace

Ref<IpqReport>& CurrentReport() {
  // Allocated once and not deleted, so no destructor runs as the process ends. The reference is
  // null while no document is being built.
  static auto* const report = new Ref<IpqReport>;
  return *report;
}

std::u16string& InvokeResult() {
  static auto* const result = new std::u16string;
  return *result;
}

// The operation is a template argument, so that each instance has the plain handler type that the
// command table holds.
template <void (IpqReport::*operation)()>
void JsonCommands::OnSavedDocument() {
  endedLine_ = nullptr;  // A stored style is about to take the place of the lines.
  report_.LoadSavedDocument();
  (report_.*operation)();
}

void JsonCommands::Run(const Text& command, const Text& params) {
  static constexpr std::pair<const char*, void (JsonCommands::*)()> kCommands[] = {
      {"CreateReport", &JsonCommands::CreateReport},
      {"SetTemplateName", &JsonCommands::SetTemplateName},
      {"GetVersionInfo", &JsonCommands::GetVersionInfo},
      {"SetReportMargin", &JsonCommands::SetReportMargin},
      {"AddLine", &JsonCommands::AddLine},
      {"ExportDataByName", &JsonCommands::ExportDataByName},
      {"EndLine", &JsonCommands::EndLine},
      {"SetLineHeight", &JsonCommands::SetLineHeight},
      {"AddCell", &JsonCommands::AddCell},
      {"EndReport", &JsonCommands::EndReport},
      {"Print", &JsonCommands::Print},
      {"Preview", &JsonCommands::OnSavedDocument<&IpqReport::Preview>},
      {"Design", &JsonCommands::OnSavedDocument<&IpqReport::Design>},
      {"PrintWithoutDialog", &JsonCommands::PrintWithoutDialog},
      {"ExportData", &JsonCommands::OnSavedDocument<&IpqReport::ExportDataForeground>},
      {"Execute", &JsonCommands::OnSavedDocument<&IpqReport::Execute>},
  };

  // Cleared before anything can fail or go unrecognised, so a command cannot return the answer of
  // the one before.
  InvokeResult().clear();
  if (vlIni::Ini().ReadBool(vlIni::ReportSection(), "DebugVorelInvoke"_t, false)) {
    vlLog::GetLog().LogFmt("DunaiInvoke %s %s"_t, command, params);
  }
  const std::optional<json::Value> parsed = ParseParams(command, params);
  // Points into `parsed`, which is declared first and so outlives it. The former pointer comes
  // back also when a handler throws.
  const ScopedValue running(params_, parsed ? &parsed->AsObject() : nullptr);
  for (const auto& [name, handler] : kCommands) {
    // A command that matches no name does nothing and leaves the result empty.
    if (SameText(command, Text::FromGbk(name))) return (this->*handler)();
  }
}

// Missing parameters are an error only for a handler that asks for them; EndLine and EndReport run
// without.
const json::Object& JsonCommands::Params() const {
  if (!params_) throw Exception("此命令需要 JSON 对象形式的参数"_t);
  return *params_;
}

// The open line comes first, then the line last ended, provided that the template still has it;
// otherwise null.
pqModel::TpqLine* JsonCommands::CurrentLine() {
  if (openLine_) return openLine_.get();
  // The host may have had other lines loaded meanwhile, so the pointer is only compared.
  const auto& lines = report_.Engine().Template().Lines();
  const auto isEnded = [this](const auto& line) { return line.get() == endedLine_; };
  return std::any_of(lines.rbegin(), lines.rend(), isEnded) ? endedLine_ : nullptr;
}

void JsonCommands::CreateReport() {
  // Both parameters are read before the model is touched, so a failure here leaves a document in
  // progress unchanged.
  const ShortString name = WithExtension(GetJSONString(Params(), "TemplateName"_t));
  const int orientation = GetJSONInteger(Params(), "Orientation"_t);
  pqEngine::TpqEngine& engine = report_.Engine();
  // A second CreateReport before EndReport keeps the same template: name and orientation are
  // replaced, and nothing here removes the lines already added.
  IpqTemplateIntf* const model = isBuilding_ ? engine.Template().Intf() : engine.NewTemplateModel();
  model->SetExtraText(name);
  model->SetOrientation(orientation);

  // From now on VorelInvoke() sends its commands to this report, until EndReport lets go of it.
  CurrentReport() = Ref<IpqReport>(&report_);
  isBuilding_ = true;
  openLine_.reset();
  endedLine_ = nullptr;
}

void JsonCommands::SetTemplateName() {
  report_.SetTemplateName(ToShortString(GetJSONString(Params(), "Value"_t)));
}

void JsonCommands::GetVersionInfo() {
  const Text info = pqEngine::TpqEngine::GetVersionText() + "\r\nPressel所在目录: "_t +
                    FromPath(vlUtils::ModulePath());
  InvokeResult().append(info.ToUtf16());
}

void JsonCommands::SetReportMargin() {
  if (!isBuilding_) return;
  // -1 stands for a margin that was left out. {"Left": 5, "Top": 0} sets these two, 0 included,
  // and leaves right and bottom alone.
  const int left = GetJSONIntegerDef(Params(), "Left"_t, -1);
  const int top = GetJSONIntegerDef(Params(), "Top"_t, -1);
  const int right = GetJSONIntegerDef(Params(), "Right"_t, -1);
  const int bottom = GetJSONIntegerDef(Params(), "Bottom"_t, -1);

  pqModel::TpqTemplate& style = report_.Engine().Template();
  if (left >= 0) style.SetLeftMargin(left);
  if (top >= 0) style.SetTopMargin(top);
  if (right >= 0) style.SetRightMargin(right);
  if (bottom >= 0) style.SetBottomMargin(bottom);
}

void JsonCommands::AddLine() {
  cellCount_ = GetJSONInteger(Params(), "CellCount"_t);
  cellsAdded_ = 0;
  // Replaces a line that is still open, which is then lost: only EndLine hands a line to the
  // template.
  if (isBuilding_) openLine_ = report_.Engine().Template().NewLine();
}

void JsonCommands::SetLineHeight() {
  // Works before EndLine as well as after it, until another line is opened.
  if (pqModel::TpqLine* const line = CurrentLine()) {
    line->Intf()->SetHeight(GetJSONInteger(Params(), "Value"_t));
  }
}

// With a CellCount of 2, cells are taken while cellsAdded_ is 0, 1 and 2; the fourth finds 3 > 2
// and is ignored without an error.
void JsonCommands::AddCell() {
  pqModel::TpqLine* const line = CurrentLine();
  // A line takes one cell more than was announced.
  if (!line || cellsAdded_ > cellCount_) return;
  std::unique_ptr<pqModel::TpqCell> cell = line->NewCell();
  // The cell joins the line only after its properties are set, so a parameter that throws leaves
  // neither a half-filled cell nor a raised count.
  SetProperties(*cell->Intf(), Params());
  line->AddCell(std::move(cell));
  ++cellsAdded_;
}

void JsonCommands::EndLine() {
  // The move empties openLine_, so a second EndLine does nothing.
  if (openLine_) endedLine_ = &report_.Engine().Template().AddLine(std::move(openLine_));
}

void JsonCommands::EndReport() {
  // Saved before the state is reset: if saving throws, the document is still in progress and
  // EndReport can be sent again.
  if (isBuilding_) report_.SaveTemplateModel(report_.Engine().Template().Intf());
  isBuilding_ = false;
  openLine_.reset();
  endedLine_ = nullptr;
  // VorelInvoke() still holds the report until this command returns; its next command starts with
  // a new one.
  CurrentReport() = {};
}

// VorelInvoke() and ParseParams() both ask this, so a new command that takes a file name must be
// added here to have it read exactly.
bool NamesAFile(const Text& command) { return SameText(command, "ExportDataByName"_t); }

void JsonCommands::ExportDataByName() {
  report_.ExportDataToFile(GetJSONString(Params(), "ExportFullName"_t).Gbk().c_str());
}

void JsonCommands::Print() {
  // Set before the operation, which runs inside the call below. The choice stays with the report
  // for later commands.
  report_.SetShowPrintDialog(true);
  OnSavedDocument<&IpqReport::Print>();
}

void JsonCommands::PrintWithoutDialog() {
  report_.SetShowPrintDialog(false);
  OnSavedDocument<&IpqReport::Print>();
}

}  // namespace pq::pqFacade
