// What the user sees of the report panel. It only shows and asks.
#pragma once

#include <QPointer>
#include <functional>

#include "platform/core/geometry.h"
#include "platform/text/text.h"

namespace pq::fuOCXReport {

enum class Command { kPrint, kPreview, kDesign, kChooseStyle, kExportData, kClose, kShowVersion };

struct PanelContent {
  Text version;
  Text versionHint;
  TextList styleNames;
  int styleIndex = -1;
  bool canExport = true;
};

// Does nothing until it is opened, and again once its parent window has gone.
class PanelWindow {
 public:
  // It must not throw, and may destroy this object.
  using Handler = std::function<void(Command)>;

  PanelWindow();
  PanelWindow(const PanelWindow&) = delete;
  PanelWindow& operator=(const PanelWindow&) = delete;
  ~PanelWindow();

  // Appears in the X11 window `parent`, or on its own for 0. Throws without a display.
  void Open(uintptr_t parent, const PanelContent& content, Handler handler);
  void Close();

  void Show(const PanelContent& content);
  // -1 for none.
  int SelectedStyle() const;
  // False only when the button of that command is shown, and greyed.
  bool IsEnabled(Command command) const;
  // Whether a modal window or an open menu keeps the user from the panel.
  bool IsBlocked() const;
  Size Extent() const;

 private:
  class Widget;

  QPointer<Widget> widget_;
};

// Asks the first preview and the first designer that the process shows to close.
void CloseEngineForms();

}  // namespace pq::fuOCXReport
