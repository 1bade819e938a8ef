// The text commands of a host, one a line: the command's name, a blank, its JSON parameters. They
// run in order on one report, as the host's calls would; those that open a window, wait for a user
// or write a file that the input names are left out. "VorelLoadData" and a JSON document load the
// report's data as that function does.
#include "facade/jsonCommands.h"
#include "facade/pqFacade.h"
#include "harness/harness.h"
#include "model/pqSerializer.h"
#include "platform/files/files.h"
#include "support/sandbox.h"

namespace pq::fuzz {
namespace {

constexpr const char* kCommandsRun[] = {
    "CreateReport", "SetTemplateName", "GetVersionInfo", "SetReportMargin",    "AddLine",
    "EndLine",      "SetLineHeight",   "AddCell",        "PrintWithoutDialog", "EndReport",
};

bool IsRun(const Text& command) {
  return std::ranges::any_of(
      kCommandsRun, [&](const char* name) { return SameText(command, Text::FromGbk(name)); });
}

// A style as the commands built it must be the style that a later load lays out.
void CheckStyle(pqModel::TpqTemplate& style) {
  Bytes saved;
  if (!Succeeds([&] { saved = style.SaveToStream(); })) return;
  pqModel::TpqTemplate loaded;
  loaded.LoadFromStream(saved, pqModel::PaperUse::kKeepPaper);
  Require(loaded.SaveToStream() == saved, "the style that the commands saved loads as it was");
}

bool LoadData(IpqReport& report, const Text& document) {
  const std::u16string text = document.ToUtf16();
  report.LoadData({.type = pqvWideText,
                   .count = static_cast<uint32_t>(text.size()),
                   .value = {.text = text.data()}},
                  0, true);
  return report.GetResult() >= 0;
}

}  // namespace

bool Run(ByteView input) {
  const Ref<pqFacade::TpqFacade> report = MakeRef<pqFacade::TpqFacade>();
  pqFacade::JsonCommands commands(*report);
  bool allRan = true;
  for (const Text& line : InputText(input).Lines()) {
    const Text command = line.Before(' ');
    if (command == "VorelLoadData"_t) {
      allRan &= LoadData(*report, line.After(' '));
    } else if (IsRun(command)) {
      allRan &= Succeeds([&] { commands.Run(command, line.After(' ')); });
      // The report catches what fails while printing.
      if (SameText(command, "PrintWithoutDialog"_t)) allRan &= report->GetResult() >= 0;
      if (SameText(command, "EndReport"_t)) CheckStyle(report->Engine().Template());
    }
  }
  pqFacade::CurrentReport() = {};
  // A long run would fill the disk with jobs.
  for (const Path& job : files::List(test::PrintFolder())) files::Remove(test::PrintFolder() / job);
  return allRan;
}

}  // namespace pq::fuzz
