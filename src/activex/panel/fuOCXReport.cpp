#include "activex/panel/fuOCXReport.h"

#include "activex/PqCtl_TLB.h"
#include "activex/automation/control.h"
#include "activex/engineLoader.h"
#include "activex/panel/hotKeys.h"
#include "activex/panel/panelReport.h"
#include "activex/panel/panelWindow.h"
#include "activex/pqOCXUtils.h"
#include "base/config.h"
#include "platform/core/scope.h"
#include "platform/crash/crashReporter.h"
#include "platform/desktop/application.h"
#include "platform/text/commaText.h"
#include "platform/text/numbers.h"

namespace pq::fuOCXReport {
namespace {

using Needs = PanelReport::Needs;

constexpr int32_t kCloseAfterPrint = 1;
constexpr int32_t kCannotClose = 1;

// An entry of the style list begins with its style's index plus one: "6:针式" is style 5, which is
// its place in the list only while no number is skipped.
int StyleIndexOfEntry(const Text& entry) { return ParseInt(entry.Before(':')).value_or(0) - 1; }

Command CommandOf(HotKey key) {
  switch (key) {
    case HotKey::kPrint:
      return Command::kPrint;
    case HotKey::kPreview:
      return Command::kPreview;
    case HotKey::kDesign:
      return Command::kDesign;
    case HotKey::kClose:
      break;
  }
  return Command::kClose;
}

class TfmOCXReport final : public automation::Control<IpqOCXReport> {
 public:
  TfmOCXReport() : Control(*PqCtl_TLB::kOCXReportClass.defaultInterface) {
    RunAndReport([this] { Initialize(); });
    crash::Guard([this] { SetActive(); });
  }

  ~TfmOCXReport() override {
    window_.Close();
    hotKeys_.UnregisterHotKeys();
    crash::Guard([this] { CloseEngineWindows(); });
  }

  Status AboutBox() override {
    return RunAndReport([&] { report_.GetReport().ShowVersionInfo(); });
  }

  Status PrintReport(pqVariant masterData, pqVariant detailData, const char16_t* templateName,
                     int32_t* value) override {
    return RunAndReport(value, -1, [&] {
      RequireIdle();
      const int32_t result = report_.SetBill(masterData, detailData, FromHostText(templateName));
      LoadStyleList();
      window_.Show(content_);
      return result;
    });
  }

  Status SetcompanyData(pqVariant values, int32_t* value) override {
    const auto store = [&] {
      RequireIdle();
      return static_cast<int32_t>(report_.SetCompanyData(values));
    };
    return RunAndReport(value, static_cast<int32_t>(CompanyResult::kFailed), store,
                        "设置公司附加信息时出错！"_t);
  }

  Status GetCanCloseSelf(int32_t* value) override {
    return RunAndReport(value, kCannotClose, [&] {
      if (!IsActive()) return kCannotClose;
      CloseEngineWindows();
      return 0;
    });
  }

  Status QuickPosPrint() override {
    return RunAndReport([&] {
      RequireIdle();
      report_.ReloadLater();
      DoPrint();
    });
  }

  Status UnRegisterHotKeys() override {
    return RunAndReport([&] { hotKeys_.UnregisterHotKeys(); });
  }

  Status SetQuickPrint(int32_t mode, int32_t* value) override {
    return Run(value, [&] {
      quickPrintMode_ = mode;
      return 0;
    });
  }

 private:
  void Initialize() {
    IpqReport& report = report_.GetReport();
    content_.version = pqReportIntf::ReadText(report, &IpqReport::GetVersion);
    content_.versionHint =
        "热键：F7=开始打印 F8=打印预览 F9=自定义编辑"_t + pqOCXUtils::FolderLine();
    report.UpdateQvk();
    report_.GetReport(Needs::kWholeBill);
    LoadStyleList();
  }

  void SiteChanged() override {
    hotKeys_.WatchHostWindow(0);
    window_.Close();
    if (!Site() || !desktop::CanShowWindows()) return;
    desktop::EnsureApplication();
    // Asked once: a container may give a new place at each call.
    const uintptr_t parent = Site()->GetParentWindow();
    window_.Open(parent, content_, [this](Command command) { Obey(command); });
    hotKeys_.WatchHostWindow(parent);
  }

  Size Extent() const override { return window_.Extent(); }

  bool IsActive() const { return !isBusy_ && !isPageClosed_; }

  void RequireIdle() const {
    if (isBusy_) pqOCXUtils::FailWhileBusy();
  }

  // The panel is ready for the user, unless its page has been closed.
  void SetActive() {
    isBusy_ = false;
    if (IsActive()) hotKeys_.RegisterHotKeys();
    // The engine shows a settings file that it cannot read; a box of this library's own would show
    // the same failure again.
    content_.canExport = !pqUtils::IsConfigNo("AllowExport"_t, pqUtils::Unreadable::kQuiet);
    window_.Show(content_);
  }

  // A key does no more than its button could: Esc in a message box must not close the page.
  bool WantsHotKey(HotKey key) const {
    if (window_.IsBlocked()) return false;
    if (key != HotKey::kClose) return window_.IsEnabled(CommandOf(key));
    return window_.IsEnabled(Command::kPrint) && window_.IsEnabled(Command::kPreview) &&
           window_.IsEnabled(Command::kDesign);
  }

  // For what the user asks. Closing the page may release the panel, so it holds on to itself.
  void Obey(Command command) {
    const Ref<IpqOCXReport> keptAlive(this);
    if (IsActive()) crash::Guard([&] { Perform(command); });
  }

  void Perform(Command command) {
    switch (command) {
      case Command::kPrint:
        return DoPrint();
      case Command::kPreview:
        return DoPreview();
      case Command::kDesign:
        return DoDesign();
      case Command::kExportData:
        return OperateAndListStyles(&IpqReport::ExportData);
      case Command::kChooseStyle:
        return ChooseStyle(window_.SelectedStyle());
      case Command::kClose:
        return CloseHost();
      case Command::kShowVersion:
        return WhileBusy(
            [&] { vlUtils::ShowInfo(content_.version + '\r' + content_.versionHint); });
    }
  }

  // The hot keys belong to the windows that `action` opens, until it ends.
  void WhileBusy(const Action& action) {
    isBusy_ = true;
    hotKeys_.UnregisterHotKeys();
    const OnExit activate([this] { crash::Guard([this] { SetActive(); }); });
    action();
  }

  // The print may have read a bill of another template.
  void DoPrint() {
    OperateAndListStyles(&IpqReport::Print);
    if (quickPrintMode_ == kCloseAfterPrint) CloseHost();
  }

  void DoPreview() { OperateAndListStyles(&IpqReport::Preview); }
  void DoDesign() { OperateAndListStyles(&IpqReport::Design); }

  // The designer too prints and previews the bill, so a bill refused in part does not reach it.
  void OperateAndListStyles(void (IpqReport::*operation)()) {
    WhileBusy([&] {
      IpqReport& report = report_.GetReport(Needs::kRows);
      report_.RequireWholeBill();
      (report.*operation)();
      LoadStyleList();
    });
  }

  void LoadStyleList() {
    IpqReport& report = report_.GetReport();
    const TextList& names = content_.styleNames =
        ParseCommaText(FromHostText(report.GetStyleNames()));
    const auto chosen = std::ranges::find(names, report.GetStyleIndex(), StyleIndexOfEntry);
    content_.styleIndex = chosen != names.end() ? static_cast<int>(chosen - names.begin())
                                                : std::min(0, static_cast<int>(names.size()) - 1);
  }

  // `row` is the place in the list.
  void ChooseStyle(int row) {
    Assert(row >= 0);
    const vlUtils::BusyCursor busy;
    // After a failure the list must go back to the style that would be printed.
    const OnExit show([this] { window_.Show(content_); });
    report_.GetReport().SetStyleIndex(StyleIndexOfEntry(content_.styleNames.at(row)));
    content_.styleIndex = row;
  }

  // Once in the life of the control.
  void CloseEngineWindows() {
    if (std::exchange(areWindowsClosed_, true)) return;
    hotKeys_.UnregisterHotKeys();
    CloseEngineForms();
  }

  void CloseHost() {
    if (!IsActive()) return;
    CloseEngineWindows();
    const Ref<IPageWindow> page = PageWindow();
    if (!page) return;
    isPageClosed_ = true;
    hotKeys_.UnregisterHotKeys();
    if (page->ExecScript(u"close()", u"JavaScript") < 0) page->Close();
  }

  // Empty in a container that does not offer it.
  Ref<IPageWindow> PageWindow() const {
    void* page = nullptr;
    if (!Site() || Site()->QueryService(IPageWindow::kId, IPageWindow::kId, &page) < 0) return {};
    return Ref<IPageWindow>::Adopt(static_cast<IPageWindow*>(page));
  }

  PanelReport report_;
  PanelContent content_;
  PanelWindow window_;
  HotKeys hotKeys_{[this](HotKey key) { return WantsHotKey(key); },
                   [this](HotKey key) { Obey(CommandOf(key)); }};
  int32_t quickPrintMode_ = 0;
  bool isBusy_ = false;
  bool isPageClosed_ = false;
  bool areWindowsClosed_ = false;
};

}  // namespace

Ref<IDispatch> CreateControl() { return Ref<IDispatch>::Adopt(new TfmOCXReport); }

}  // namespace pq::fuOCXReport
