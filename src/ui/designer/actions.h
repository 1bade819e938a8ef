// The designer's actions, and the menus and tool bars that offer them.
#pragma once

#include <QAction>
#include <functional>
#include <optional>

#include "ui/widgets/icons.h"

class QMenu;
class QMenuBar;
class QToolBar;

namespace pq::fuDesign {

// Only their looks and keys: the parts of the window connect what they do.
class Actions {
  using Icon = ui::Icon;

  QAction* Make(const char* name, const QString& caption, std::optional<Icon> icon = {},
                const char* keys = "");

  QWidget& page_;
  const std::function<void()> beforeEach_;

 public:
  // `page` owns the actions, and their keys work only while it is visible. `beforeEach` runs ahead
  // of an action's handlers.
  Actions(QWidget& page, std::function<void()> beforeEach);

  QAction* const close = Make("acClose", "退出", Icon::kClose, "Ctrl+E");
  QAction* const save = Make("acSave", "保存", Icon::kSave, "Ctrl+S");
  QAction* const saveAs = Make("acSaveAs", "另存为样式", Icon::kSaveAs);
  QAction* const openFile = Make("acOpenFile", "打开文件", Icon::kOpen, "Ctrl+O");
  QAction* const exportFile = Make("acExportFile", "导出文件", Icon::kExportFile);
  QAction* const exchange = Make("acExchange", "样式上传下载", Icon::kExchange);
  QAction* const reportProperties =
      Make("acReportProperties", "报表属性设置", Icon::kProperties, "Ctrl+U");
  QAction* const pageSetup =
      Make("acSetPrintProperties", "打印机属性设置", Icon::kPageSetup, "Ctrl+G");
  QAction* const preview = Make("acPreview", "打印预览(&V)", Icon::kPreview, "Ctrl+P");
  QAction* const print = Make("acPrint", "打印(&P)", Icon::kPrint);
  QAction* const printTemplate = Make("miPrintTemplate", "打印报表格式", Icon::kPrintPage);
  QAction* const posDesign = Make("acPOSPrintDesign", "POS打印设置");

  QAction* const refresh = Make("acRefresh", "撤消所有操作", Icon::kRefresh);
  QAction* const undo = Make("acUndo", "撤销", Icon::kUndo, "Ctrl+Z");
  QAction* const redo = Make("acRedo", "恢复", Icon::kRedo, "Ctrl+Y");
  QAction* const cut = Make("acCut", "剪辑", Icon::kCut, "Ctrl+X");
  QAction* const copy = Make("acCopy", "复制", Icon::kCopy, "Ctrl+C");
  QAction* const paste = Make("acPaste", "粘贴", Icon::kPaste, "Ctrl+V");

  QAction* const newTable = Make("acNewTable", "新建表格", Icon::kNewTable, "Ctrl+N");
  QAction* const fitToPaper = Make("miResize", "自动调整单元格");
  QAction* const addLine = Make("acAddLine", "添加行", Icon::kAddLine, "Ctrl+Alt+A");
  QAction* const insertLine = Make("acInsertLine", "插入行", Icon::kInsertLine, "Ctrl+Alt+I");
  QAction* const deleteLine = Make("acDeleteLine", "删除行", Icon::kDeleteLine, "Ctrl+Alt+D");
  QAction* const addCell = Make("acAddCell", "添加单元格", Icon::kAddCell);
  QAction* const insertCell = Make("acInsertCell", "插入单元格", Icon::kInsertCell);
  QAction* const deleteCell = Make("acDeleteCell", "删除单元格", Icon::kDeleteCell);
  QAction* const mergeCell = Make("acMergeCell", "合并单元格", Icon::kMerge);
  QAction* const hSplitCell = Make("acHSplitCell", "横向拆分单元格", Icon::kSplitRows);
  QAction* const vSplitCell = Make("acVSplitCell", "纵向拆分单元格", Icon::kSplitColumns);
  QAction* const incLineHeight = Make("acIncLineHeight", "增加行间距", Icon::kTaller);
  QAction* const decLineHeight = Make("acDecLineHeight", "减少行间距", Icon::kShorter);
  QAction* const avgWidth = Make("acAvgWidth", "平均分配列宽", Icon::kEvenWidths);
  QAction* const avgHeight = Make("acAvgHeight", "平均分配行高", Icon::kEvenHeights);

  QAction* const lineProperties = Make("acLineProperties", "设置行属性", Icon::kLineProperties);
  QAction* const cellProperties =
      Make("acCellProperties", "设置单元格属性", Icon::kCellProperties, "Ctrl+R");
  QAction* const cellBorder = Make("acCellBorderLine", "边框线", Icon::kBorder);
  QAction* const cellFont = Make("acCellFont", "字体 ...", Icon::kFont);
  QAction* const cellColor = Make("acCellColor", "颜色 ...", Icon::kColor);
  QAction* const cellAlign = Make("acCellAlign", "对齐 ...", Icon::kAlignCenter);
  QAction* const cellPadding = Make("pmiCellPadding", "边距 ...");
  QAction* const selectField = Make("acSelectField", "选择字段", Icon::kField, "Ctrl+F");
  QAction* const addCellImage = Make("acAddCellImage", "单元格插入图片", Icon::kPicture);
  QAction* const defineExpression = Make("acDefineExpression", "添加公式", Icon::kFormula);
  QAction* const regUnicode = Make("acRegUnicode", "注册特殊符号", Icon::kSymbol);

  QAction* const showToolBar = Make("miTools", "工具栏");
  QAction* const showStatusBar = Make("miStatusBar", "状态条");
  QAction* const showRuler = Make("miRuler", "标尺");
  QAction* const showBands = Make("miAutoBand", "分区");

  QAction* const help = Make("miHelp", "帮助(&H)", Icon::kHelp, "F1");
  QAction* const about = Make("miAbout", "关于(&A)");
  // For support; no menu shows them.
  QAction* const reportError = Make("miReportError", "反馈出错信息", {}, "F11");
  QAction* const testAllTemplates =
      Make("miTestLoadAllTemplate", "测试加载所有模板", {}, "Ctrl+Shift+F11");
};

inline constexpr char kProductTitle[] = "Pressel 单据设计器";

QMenuBar* NewMainMenu(const Actions& actions);
QMenu* NewPopupMenu(const Actions& actions, QWidget& owner);
// Files, output and undo, with the list of styles at its end.
QToolBar* NewMainToolBar(const Actions& actions, QWidget* styleList);
// Lines and cells; it stands upright.
QToolBar* NewTableToolBar(const Actions& actions);

// Null stands for a separator. On a tool bar the button for "acSave" is called "btnSave".
void AddActions(QWidget& menuOrBar, std::initializer_list<QAction*> actions);

}  // namespace pq::fuDesign
