#pragma once

#include <QWidget>

#include "engine/pqEngine.h"
#include "ui/dialogs/templateOptions.h"

class QPushButton;
class QTreeWidget;

namespace pq::ui {
class RadioGroup;
}

namespace pq::fuSetTemplate {

// The list of sort fields with its buttons. It edits the SortKeys of `options` in place.
class SortFieldsEditor : public QWidget {
 public:
  SortFieldsEditor(pqEngine::TpqEngine& engine, TemplateOptions& options);

  // Shows the keys anew, with that one selected when it exists.
  void ShowKeys(int selected = 0);

 private:
  QPushButton* NewButton(const char* name, const QString& caption, const QString& hint,
                         std::function<void()> handler);
  void Arrange();
  int KeyCount() const { return static_cast<int>(options_.SortKeys.size()); }
  int FirstSelected() const;  // -1 for none.
  void UpdateSortButtons();
  void AddSortField();
  void DeleteSortField();
  void MoveSortField(int step);
  void SetSortOrder();

  pqEngine::TpqEngine& engine_;
  TemplateOptions& options_;
  QTreeWidget* const lvDetailSortField_;
  ui::RadioGroup* const rgDetailSortOrder_;
  QPushButton* const btnAddField_;
  QPushButton* const btnDeleteField_;
  QPushButton* const btnFieldUp_;
  QPushButton* const btnFieldDown_;
};

}  // namespace pq::fuSetTemplate
