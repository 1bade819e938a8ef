/*
 * Offers a tree of functions with their help and returns the start of a call to the one chosen.
 * FillTree turns the kFunctions table into folders and function nodes, and stores the finished
 * help text in each function node. ShowFunction copies the name and text of the current node into
 * the form, and SelectFunction reads that name once the form is accepted.
 */
#include "ui/dialogs/fuExprFunc.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "ui/widgets/form.h"

namespace pq::fuExprFunc {
namespace {

// In the table, notes and example begin with a line break, which puts them below their label in
// HelpText; purpose and syntax have none and stay on the label's line.
struct FunctionHelp {
  const char* category;
  const char* name;
  const char* purpose;
  const char* syntax;
  const char* notes;
  const char* example;
};

// Those of one category stand together.
// clang-format off
constexpr FunctionHelp kFunctions[] = {
    {"字符串函数", "Copy", "取字符串中的部分内容", "Copy(Str, Index, Count)",
     "\n第一个参数 Str 为字符串；"
     "\n第二个参数 Index 为起始位置，传值 1 说明从第一个字符开始取；"
     "\n第三个参数 Count 为取字符个数，要求 >=1，如果大于字段串长度，会自动取为字段串长度，最大长度为256字符。",
     "\n“Copy(商品名称, 1, 8)”取“商品名称”字段值的前8个字符（四个汉字）"},
    {"数值函数", "Abs", "取数值的绝对值", "Abs(X)",
     "\n参数 X 为数值变量",
     "\n“Abs(金额)”取“金额”字段的绝对值"},
    {"数值函数", "Trunc", "取数值的整数部分", "Trunc(X)",
     "\n参数 X 为数值变量",
     "\n“Trunc(金额)”取“金额”字段的整数部分"},
    {"数值函数", "Round", "取数值的四舍五入值", "Round(X)",
     "\n参数 X 为数值变量",
     "\n“Round(金额)”取“金额”字段的四舍五入值"},
    {"日期函数", "IncDay", "日期加天数返回新的日期", "IncDay(Date, Days)",
     "\n第一个参数 Date 为日期，要求值采用标准格式，如“2005-10-08”；"
     "\n第二个参数 Days 为要加的天数",
     "\n“IncDay(单据日期, 1)”取“单据日期”加一天，如果“单据日期”值为“2005-01-31”，则结果为“2005-02-01”"},
    {"日期函数", "DaysBetween", "日期减日期返回天数", "DaysBetween(Date1, Date2)",
     "\n参数 Date1 和 Date2 为日期，要求值采用标准格式，如“2005-10-08”；"
     "\n不管 Date1 > Date2 还是 Date1 < Date2，返回值都是正的",
     "\n“DaysBetween(单据日期, 过帐日期)”取“单据日期”和“过帐日期”之间的天数，如果值分别为“2005-01-31”、“2005-02-01”，则结果为“1”"},
    {"时间函数", "IncMinute", "时间加分钟数返回新的时间", "IncMinute(Time, Minutes)",
     "\n第一个参数 Time 为时间，要求值采用标准格式，如“12:23:56”；"
     "\n第二个参数 Minutes 为要加的分钟数",
     "\n“IncMinute(创建时间, 1)”取“创建时间”加一分钟，如果“创建时间”值为“23:59:00”，则结果为“00:00:00”"},
    {"时间函数", "MinutesBetween", "时间减时间返回分钟数", "MinutesBetween(Time1, Time2)",
     "\n参数 Time1 和 Time2 为时间，要求值采用标准格式，如“12:23:56”；"
     "\n不管 Time1 > Time2 还是 Time1 < Time2，返回值都是正的",
     "\n“MinutesBetween(创建时间, 修改时间)”取“创建时间”和“修改时间”之间的分钟数，如果值分别为“23:00:00”、“22:59:00”，则结果为“1”"},
    {"取值函数", "Detail", "取明细字段的值", "Detail(Field)",
     "\n参数 Field 为字段名",
     "\n“Detail('毛利率（%）')”取“毛利率（%）”字段的值"},
    {"取值函数", "Master", "取主表字段的值", "Master(Field)",
     "\n参数 Field 为字段名",
     "\n“Master('余额')”取主表中“余额”字段的值"},
};
// clang-format on

QString HelpText(const FunctionHelp& function) {
  // Puts a full-width space after each line break, which indents the lines below a label.
  const auto indented = [](QString lines) { return lines.replace('\n', "\n\u3000"); };
  // Given several texts at once, arg replaces the markers in a single pass, so a % inside a help
  // text is not taken for a marker.
  return QString("功能：%1\n\n参数：%2\n\n说明：%3\n\n例子：%4")
      .arg(function.purpose, function.syntax, indented(function.notes), indented(function.example));
}

class TfmExprFunc : public ui::Form {
 public:
  TfmExprFunc() : Form("TfmExprFunc", "字段表达式中的函数") {
    tvList_->setHeaderHidden(true);
    tvList_->setFixedSize(200, 350);
    mmNote_->setReadOnly(true);
    mmNote_->setMinimumWidth(380);
    pSelect_->setFrameShape(QFrame::StyledPanel);
    pSelect_->setMargin(4);
    auto* grid = new QGridLayout;
    grid->addWidget(tvList_, 0, 0, 2, 1);
    grid->addWidget(pSelect_, 0, 1);
    grid->addWidget(mmNote_, 1, 1);
    SetContent(grid, {.okCaption = "选中(&O)", .cancelCaption = "关闭(&C)"});

    // The order matters: the tree is filled, the handler connected, and then the first function
    // made current, which runs ShowFunction and gives selectedName_ its first value, "Copy". The
    // table needs at least one entry for this.
    FillTree();
    On(tvList_, &QTreeWidget::currentItemChanged, [this] { ShowFunction(); });
    tvList_->setCurrentItem(tvList_->topLevelItem(0)->child(0));
    tvList_->setFocus();
  }

  // The last function that was shown; there is one from the start.
  const QString& SelectedName() const { return selectedName_; }

 private:
  void FillTree() {
    QTreeWidgetItem* category = nullptr;
    for (const FunctionHelp& function : kFunctions) {
      // Compares with the folder of the previous entry alone, so a category that came back further
      // down the table would get a second folder.
      if (category == nullptr || category->text(0) != function.category) {
        category = new QTreeWidgetItem(tvList_, {function.category});
        category->setIcon(0, ui::MakeIcon(ui::Icon::kFolder));
      }
      auto* node = new QTreeWidgetItem(category, {function.name});
      node->setIcon(0, ui::MakeIcon(ui::Icon::kFormula));
      node->setData(0, Qt::UserRole, HelpText(function));
    }
    tvList_->expandAll();
  }

  void ShowFunction() {
    const QTreeWidgetItem* node = tvList_->currentItem();
    // A folder has no parent. Moving to one keeps the last function, so accepting the form then
    // still returns that function.
    if (node == nullptr || node->parent() == nullptr) return;
    selectedName_ = node->text(0);
    pSelect_->setText(" 当前函数：" + selectedName_);
    mmNote_->setPlainText(node->data(0, Qt::UserRole).toString());
  }

  QString selectedName_;
  QTreeWidget* tvList_ = ui::New<QTreeWidget>("tvList");
  QLabel* pSelect_ = ui::New<QLabel>("pSelect");
  QPlainTextEdit* mmNote_ = ui::New<QPlainTextEdit>("mmNote");
};

}  // namespace

Text SelectFunction() {
  TfmExprFunc form;
  return form.ShowModal() ? FromQt(form.SelectedName()) + '(' : Text();
}

}  // namespace pq::fuExprFunc
