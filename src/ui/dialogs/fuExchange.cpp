/*
 * Shows a window that compares report styles with those on a server and moves the chosen ones up
 * or down. A refresh reads the address, lets exchange_ fill its Items and builds one Row per item;
 * a transfer goes back from the rows to their items and redraws a row when exchange_ reports its
 * item. Rows hold references into exchange_.Items, so they must go before that list is cleared or
 * rebuilt. The chosen tab decides whether one style or all styles are analysed, and whether the
 * rows have check boxes. The first refresh comes with FormActivate, not with the constructor.
 */
#include "ui/dialogs/fuExchange.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>

#include "base/pqProgressor.h"
#include "foundation/vlIni.h"
#include "platform/core/scope.h"
#include "store/exchange/styleExchange.h"
#include "ui/widgets/form.h"
#include "ui/widgets/pqSpinEdit.h"

namespace pq::fuExchange {
namespace {

using exchange::Direction;
using exchange::TpqItemData;
using pqSpinEdit::TpqSpinEdit;
using ui::New;

// The order is that of the header labels and of cells_ in Row; kColumnCount bounds the loop over
// them.
enum Column { kCaption, kMyVersion, kSharedVersion, kStatus, kColumnCount };
// Must follow the order in which NewList adds the tabs, since currentIndex() is compared with
// kAllStyles.
enum Tab { kCurrentStyle, kAllStyles };

constexpr int kHighestPort = 65535;

const Text& HostSetting() { return "ReportServerHost"_t; }
const Text& PortSetting() { return "ReportServerPort"_t; }

// A line of the list for one item. It keeps a reference, so the item must stay where it is in
// memory as long as the row exists.
class Row : public QTreeWidgetItem {
 public:
  explicit Row(TpqItemData& shown) : item(shown) { UpdateRow(); }

  // Must run again when item.comparison has changed, as the cells hold copies of its texts.
  void UpdateRow() {
    const exchange::Comparison& found = item.comparison;
    cells_ = {item.Caption(), found.MyVersion, found.SharedVersion, found.Status};
    for (int column = 0; column < kColumnCount; ++column) {
      setText(column, ToQt(cells_[column]));
      // Qt reads a tooltip with tags as rich text, so the text is escaped: a "<" in a caption
      // would otherwise be taken for markup.
      setToolTip(column, "<nobr>" + text(column).toHtmlEscaped() + "</nobr>");
    }
  }

  // Called by sortItems. The cast holds because ShowItems puts nothing but Rows into the tree, and
  // treeWidget() is set because the sorting takes place inside it.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget()->sortColumn();
    return LessIgnoringCase()(cells_[column], static_cast<const Row&>(other).cells_[column]);
  }

  TpqItemData& item;

 private:
  TextList cells_;
};

class TfmExchange : public ui::Form {
 public:
  TfmExchange(pqStore::TpqTemplateStore& store, const Text& templateName, int styleIndex,
              const Text& styleEntry)
      : Form("TfmExchange", "报表样式上传下载", Kind::kWindow),
        exchange_(store),
        templateName_(templateName),
        styleIndex_(styleIndex),
        styleEntry_(styleEntry) {
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(NewAddressRow());
    whole->addLayout(NewList());
    whole->addLayout(NewButtonRow());
    resize(800, 480);

    const vlIni::TvlIni& ini = vlIni::Ini();
    edHost_->setText(ToQt(ini.ReadString(vlIni::ReportSection(), HostSetting(), {})));
    edPort_->SetAsInteger(
        ini.ReadInteger(vlIni::ReportSection(), PortSetting(), exchange::kUsualPort));
    UpdateButtons();
  }

 private:
  QLayout* NewAddressRow() {
    lbHost_->setBuddy(edHost_);
    auto* row = new QHBoxLayout;
    row->addWidget(lbHost_);
    row->addWidget(edHost_, 1);
    row->addWidget(ui::LabelFor(edPort_, "端口"));
    row->addWidget(edPort_);
    row->addWidget(btnRefresh_);
    return row;
  }

  QLayout* NewList() {
    tcMain_->addTab("当前样式");
    tcMain_->addTab("所有样式");
    tcMain_->setExpanding(false);
    tcMain_->setDrawBase(false);
    // Connected after the tabs are added: the first addTab makes that tab current and emits
    // currentChanged, which would start a refresh from within the constructor.
    On(tcMain_, &QTabBar::currentChanged, [this] { RefreshList(); });

    lvMain_->setHeaderLabels({"报表样式", "我的版本", "共享版本", "状态"});
    lvMain_->setRootIsDecorated(false);
    lvMain_->setAllColumnsShowFocus(true);
    int column = 0;
    for (const int width : {200, 190, 190, 175}) lvMain_->setColumnWidth(column++, width);
    lvMain_->header()->setSectionsMovable(false);
    lvMain_->header()->setSectionsClickable(true);
    connect(lvMain_->header(), &QHeaderView::sectionClicked, this,
            [this](int clicked) { crash::Guard([&] { lvMainColumnClick(clicked); }); });

    auto* list = new QVBoxLayout;
    list->setSpacing(0);
    list->addWidget(tcMain_);
    list->addWidget(lvMain_);
    return list;
  }

  QLayout* NewButtonRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(btnSelectAll_);
    row->addWidget(btnSelectNone_);
    row->addStretch();
    row->addWidget(btnUpload_);
    row->addWidget(btnDownload_);
    row->addWidget(NewButton("btnClose", "关闭(&C)", [this] { reject(); }));
    return row;
  }

  void FormActivate() override { RefreshList(); }

  bool ShowsAllStyles() const { return tcMain_->currentIndex() == kAllStyles; }

  // The port edit may hold a number out of range, as five digits allow 70000; clamping gives 65535
  // for that and 1 for 0.
  exchange::ServerAddress EnteredAddress() const {
    return {FromQt(edHost_->text()).Trimmed(),
            std::clamp(edPort_->GetAsInteger(), 1, kHighestPort)};
  }

  // In the order shown.
  std::vector<Row*> Rows() const {
    std::vector<Row*> rows;
    for (int i = 0; i < lvMain_->topLevelItemCount(); ++i) {
      rows.push_back(static_cast<Row*>(lvMain_->topLevelItem(i)));
    }
    return rows;
  }

  void UpdateButtons() {
    btnSelectAll_->setVisible(ShowsAllStyles());
    btnSelectNone_->setVisible(ShowsAllStyles());
    btnUpload_->setEnabled(lvMain_->topLevelItemCount() > 0);
    btnDownload_->setEnabled(lvMain_->topLevelItemCount() > 0);
  }

  void RefreshList() {
    const vlUtils::BusyCursor busy;
    btnRefresh_->setEnabled(false);
    // The rows go first, as they refer to the items cleared next.
    lvMain_->clear();
    exchange_.Items.clear();
    UpdateButtons();
    // Runs on each way out, also after the early return or an exception, so the list shows
    // whatever items there are and the button works again.
    const OnExit finish([this] {
      ShowItems();
      btnRefresh_->setEnabled(true);
    });
    pqProgressor::ProcessPaintMessages();

    exchange_.Server = EnteredAddress();
    if (exchange_.Server.host.IsEmpty()) {
      vlUtils::ShowInfoFmt("请先输入%s主机名或IP地址，并点刷新"_t, FromQt(lbHost_->text()));
      edHost_->setFocus();
      return;
    }
    AnalyseData();
    // An exception from the analysis skips these lines and leaves the stored address as it was.
    vlIni::Ini().WriteString(vlIni::ReportSection(), HostSetting(), exchange_.Server.host);
    vlIni::Ini().WriteInteger(vlIni::ReportSection(), PortSetting(), exchange_.Server.port);
  }

  void AnalyseData() {
    // Shows the port that exchange_ holds after the attempt, also when it throws, so a clamped
    // entry is replaced on screen.
    const OnExit showPortTried([this] { edPort_->SetAsInteger(exchange_.Server.port); });
    if (ShowsAllStyles()) {
      exchange_.AnalyseAllStyles();
    } else {
      exchange_.AnalyseStyle(templateName_, styleIndex_, styleEntry_);
    }
  }

  void ShowItems() {
    QList<QTreeWidgetItem*> rows;
    for (TpqItemData& item : exchange_.Items) rows.append(new Row(item));
    lvMain_->addTopLevelItems(rows);
    // Setting a check state is what gives a row its check box; on the other tab the rows have
    // none.
    if (ShowsAllStyles()) TickAll(Qt::Unchecked);
    SortRows();
    UpdateButtons();
  }

  void TickAll(Qt::CheckState state) {
    for (Row* row : Rows()) row->setCheckState(kCaption, state);
  }

  void lvMainColumnClick(int column) {
    // Clicks on columns 1, 1, 1 and 2 give ascending, descending, ascending and, for the new
    // column, ascending.
    const bool reverses = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder;
    sortOrder_ = reverses ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortColumn_ = column;
    SortRows();
  }

  // Only on demand, so that a row keeps its place when a transfer changes its texts.
  void SortRows() {
    // Until a header is clicked, the rows stay in the order of exchange_.Items.
    if (!sortColumn_) return;
    lvMain_->header()->setSortIndicatorShown(true);
    lvMain_->sortItems(*sortColumn_, sortOrder_);
  }

  // The items in the order shown, ticked as their rows are.
  std::vector<TpqItemData*> CheckSelection() {
    std::vector<TpqItemData*> items;
    for (Row* row : Rows()) {
      // For a row without a check box, checkState gives Qt::Unchecked and would wipe a tick that
      // the item carries, so the other tab leaves it alone.
      if (ShowsAllStyles()) row->item.ticked = row->checkState(kCaption) == Qt::Checked;
      items.push_back(&row->item);
    }
    if (std::ranges::none_of(items, &TpqItemData::ticked)) {
      lvMain_->setFocus();
      vlUtils::ShowInfoAndAbort("请先选中至少一个样式"_t);
    }
    return items;
  }

  void UploadSelected() { TransferSelected(Direction::kUpload, *btnUpload_); }
  void DownloadSelected() { TransferSelected(Direction::kDownload, *btnDownload_); }

  void TransferSelected(Direction direction, QPushButton& button) {
    const std::vector<TpqItemData*> items = CheckSelection();
    const vlUtils::BusyCursor busy;
    button.setEnabled(false);
    const OnExit finish([&] { button.setEnabled(true); });
    // Read anew, so an address edited since the last refresh takes effect. The pointers in `items`
    // stay valid, as the list is not rebuilt here.
    exchange_.Server = EnteredAddress();
    exchange_.TransferTicked(direction, items, [this](const TpqItemData& item) { ShowRow(item); });
  }

  void ShowRow(const TpqItemData& item) {
    for (Row* row : Rows()) {
      // Compared by address: the row is found only if `item` is the very object in exchange_.Items
      // and not a copy.
      if (&row->item != &item) continue;
      row->UpdateRow();
      lvMain_->setCurrentItem(row);
    }
    pqProgressor::ProcessPaintMessages();
  }

  exchange::StyleExchange exchange_;
  const Text templateName_;
  const int styleIndex_;
  const Text styleEntry_;
  std::optional<int> sortColumn_;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;

  QLabel* lbHost_ = New<QLabel>("lbHost", "报表样式共享中心服务器");
  QLineEdit* edHost_ = New<QLineEdit>("edHost");
  TpqSpinEdit* edPort_ = New<TpqSpinEdit>(
      "edPort", TpqSpinEdit::Settings{.MinValue = 1, .MaxValue = kHighestPort, .MaxLength = 5});
  QPushButton* btnRefresh_ = NewButton("btnRefresh", "刷新(&R)", [this] { RefreshList(); });
  QTabBar* tcMain_ = New<QTabBar>("tcMain");
  QTreeWidget* lvMain_ = New<QTreeWidget>("lvMain");
  QPushButton* btnSelectAll_ =
      NewButton("btnSelectAll", "全部选中(&A)", [this] { TickAll(Qt::Checked); });
  QPushButton* btnSelectNone_ =
      NewButton("btnSelectNone", "全部不选(&N)", [this] { TickAll(Qt::Unchecked); });
  QPushButton* btnUpload_ = NewButton("btnUpload", "上传(&U)", [this] { UploadSelected(); });
  QPushButton* btnDownload_ = NewButton("btnDownload", "下载(&D)", [this] { DownloadSelected(); });
};

}  // namespace

void ShowExchange(pqStore::TpqTemplateStore& store, const Text& templateName, int styleIndex,
                  const Text& styleEntry) {
  TfmExchange(store, templateName, styleIndex, styleEntry).ShowModal();
}

}  // namespace pq::fuExchange
