#include "ui/dialogs/sortFieldsEditor.h"

#include <QAction>
#include <QGridLayout>
#include <QTreeWidget>

#include "foundation/vlUtils.h"
#include "ui/dialogs/fuSelectField.h"
#include "ui/widgets/form.h"
#include "ui/widgets/radioGroup.h"

namespace pq::fuSetTemplate {
namespace {

enum Column { kFieldColumn, kOrderColumn };
enum Order { kAscending, kDescending };
constexpr const char* kOrderCaptions[] = {"升序(A->Z)", "降序(Z->A)"};

Order OrderOf(const pqEngine::SortKey& key) { return key.descending ? kDescending : kAscending; }

}  // namespace

SortFieldsEditor::SortFieldsEditor(pqEngine::TpqEngine& engine, TemplateOptions& options)
    : engine_(engine),
      options_(options),
      lvDetailSortField_(ui::New<QTreeWidget>("lvDetailSortField")),
      rgDetailSortOrder_(new ui::RadioGroup("rgDetailSortOrder", "当前字段排序顺序 ",
                                            {kOrderCaptions[0], kOrderCaptions[1]}, 2)),
      btnAddField_(NewButton("btnAddField", "添加字段", "添加明细排序字段分组字段",
                             [this] { AddSortField(); })),
      btnDeleteField_(NewButton("btnDeleteField", "删除字段", "删除明细排序字段分组字段",
                                [this] { DeleteSortField(); })),
      btnFieldUp_(NewButton("btnFieldUp", "", "字段上移", [this] { MoveSortField(-1); })),
      btnFieldDown_(NewButton("btnFieldDown", "", "字段下移", [this] { MoveSortField(1); })) {
  Arrange();
  auto* deleteKey = new QAction(this);
  deleteKey->setShortcut(Qt::Key_Delete);
  deleteKey->setShortcutContext(Qt::WidgetShortcut);
  lvDetailSortField_->addAction(deleteKey);
  ui::Connect(deleteKey, &QAction::triggered, this, [this] { DeleteSortField(); });
  ui::Connect(lvDetailSortField_, &QTreeWidget::itemSelectionChanged, this,
              [this] { UpdateSortButtons(); });
  rgDetailSortOrder_->SetItemIndex(kAscending);
  rgDetailSortOrder_->OnClick = [this] { SetSortOrder(); };
  setFocusProxy(lvDetailSortField_);
  ShowKeys();
}

QPushButton* SortFieldsEditor::NewButton(const char* name, const QString& caption,
                                         const QString& hint, std::function<void()> handler) {
  QPushButton* button = ui::NewButton(name, caption, this, std::move(handler));
  button->setToolTip(hint);
  return button;
}

void SortFieldsEditor::Arrange() {
  lvDetailSortField_->setHeaderLabels({"排序字段", "排序顺序"});
  lvDetailSortField_->setColumnWidth(kFieldColumn, 200);
  lvDetailSortField_->setColumnWidth(kOrderColumn, 100);
  lvDetailSortField_->setMinimumWidth(330);
  lvDetailSortField_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  lvDetailSortField_->setMinimumHeight(120);
  lvDetailSortField_->setRootIsDecorated(false);
  lvDetailSortField_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  btnFieldUp_->setIcon(ui::MakeIcon(ui::Icon::kUp));
  btnFieldDown_->setIcon(ui::MakeIcon(ui::Icon::kDown));

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {btnAddField_, btnDeleteField_, btnFieldUp_, btnFieldDown_}) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins({});
  grid->addWidget(ui::LabelFor(lvDetailSortField_, "字段列表："), 0, 0);
  grid->addWidget(lvDetailSortField_, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(rgDetailSortOrder_, 2, 0, 1, 2);
  grid->addWidget(new QLabel("明细排序按照字段列表的先后顺序排序，可调整排序位置。"), 3, 0, 1, 2);
  grid->setRowStretch(1, 1);
}

void SortFieldsEditor::ShowKeys(int selected) {
  {
    const QSignalBlocker silence(lvDetailSortField_);
    lvDetailSortField_->clear();
    for (const pqEngine::SortKey& key : options_.SortKeys) {
      new QTreeWidgetItem(lvDetailSortField_, {ToQt(key.fieldName), kOrderCaptions[OrderOf(key)]});
    }
    if (QTreeWidgetItem* row = lvDetailSortField_->topLevelItem(selected)) {
      lvDetailSortField_->setCurrentItem(row, kFieldColumn);
      row->setSelected(true);
      lvDetailSortField_->scrollToItem(row);
    }
  }
  UpdateSortButtons();
}

int SortFieldsEditor::FirstSelected() const {
  for (int row = 0; row < lvDetailSortField_->topLevelItemCount(); ++row) {
    if (lvDetailSortField_->topLevelItem(row)->isSelected()) return row;
  }
  return -1;
}

void SortFieldsEditor::UpdateSortButtons() {
  const int row = FirstSelected();
  btnAddField_->setEnabled(options_.IsOn(Switch::kDetailSort));
  btnDeleteField_->setEnabled(row >= 0);
  btnFieldUp_->setEnabled(row > 0);
  btnFieldDown_->setEnabled(row >= 0 && row < KeyCount() - 1);
  rgDetailSortOrder_->setEnabled(row >= 0);
  if (row >= 0) rgDetailSortOrder_->SetItemIndex(OrderOf(options_.SortKeys.at(row)));
}

void SortFieldsEditor::AddSortField() {
  const Text field = fuSelectField::SelectDetailField(engine_);
  if (field.IsEmpty()) return;
  if (!options_.AddSortField(field)) {
    return vlUtils::ShowInfoFmt("该字段【%s】已存在于列表中!"_t, field);
  }
  setFocus();
  ShowKeys(KeyCount() - 1);
}

void SortFieldsEditor::DeleteSortField() {
  if (KeyCount() == 0 || !vlUtils::Confirm("你确定要删除选中的明细排序字段？"_t)) return;
  for (int row = KeyCount() - 1; row >= 0; --row) {
    if (lvDetailSortField_->topLevelItem(row)->isSelected()) {
      options_.SortKeys.erase(options_.SortKeys.begin() + row);
    }
  }
  setFocus();
  ShowKeys(KeyCount() - 1);
}

void SortFieldsEditor::MoveSortField(int step) {
  const int row = FirstSelected();
  std::swap(options_.SortKeys.at(row), options_.SortKeys.at(row + step));
  // A button that is disabled while it has the focus would hand it to the order buttons.
  setFocus();
  ShowKeys(row + step);
}

void SortFieldsEditor::SetSortOrder() {
  const int row = FirstSelected();
  pqEngine::SortKey& key = options_.SortKeys.at(row);
  key.descending = rgDetailSortOrder_->ItemIndex() == kDescending;
  lvDetailSortField_->topLevelItem(row)->setText(kOrderColumn, kOrderCaptions[OrderOf(key)]);
}

}  // namespace pq::fuSetTemplate
