// The text commands, for hosts that cannot hold an interface. docs/host-api.md lists them.
#pragma once

#include <memory>
#include <optional>

#include "model/template.h"
#include "platform/json/json.h"
#include "platform/variant/interfaces.h"
#include "pq/pqReportIntf.h"

namespace pq::pqFacade {

class TpqFacade;

// From "CreateReport" to "EndReport", the report that is building a style; otherwise null.
Ref<IpqReport>& CurrentReport();
// What the last command had to say.
std::u16string& InvokeResult();

// Whether the parameters of `command` name a file.
bool NamesAFile(const Text& command);

// The commands of one report, and the style that they are building in its engine's template.
class JsonCommands {
 public:
  explicit JsonCommands(TpqFacade& report) : report_(report) {}

  // An unknown command does nothing. The caller keeps the report alive through "EndReport".
  void Run(const Text& command, const Text& params);

 private:
  // Throws when the command came without any.
  const json::Object& Params() const;
  // The line of the last "AddLine"; null when there is none, or it has left the style.
  pqModel::TpqLine* CurrentLine();

  void CreateReport();
  void SetTemplateName();
  void GetVersionInfo();
  void SetReportMargin();
  void AddLine();
  void SetLineHeight();
  void AddCell();
  void EndLine();
  void EndReport();
  void ExportDataByName();
  void Print();
  void PrintWithoutDialog();
  template <void (IpqReport::*operation)()>
  void OnSavedDocument();

  TpqFacade& report_;
  const json::Object* params_ = nullptr;  // Of the running command.
  bool isBuilding_ = false;
  std::unique_ptr<pqModel::TpqLine> openLine_;  // Until "EndLine".
  pqModel::TpqLine* endedLine_ = nullptr;
  int cellCount_ = 0;
  int cellsAdded_ = 0;
};

}  // namespace pq::pqFacade
