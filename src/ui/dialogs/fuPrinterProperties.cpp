/*
 * Shows a printer's options as one combo box per option and hands the choices back after OK. The
 * form edits its own copy, into which the combo boxes write directly, and EditOptions copies that
 * over the caller's list, so a cancel leaves the list untouched.
 */
#include "ui/dialogs/fuPrinterProperties.h"

#include <QComboBox>
#include <QFormLayout>

#include "ui/widgets/form.h"

namespace pq::fuPrinterProperties {
namespace {

class TfmPrinterProperties : public ui::Form {
 public:
  TfmPrinterProperties(const Text& printer, std::vector<spooler::Option> options)
      : Form("TfmPrinterProperties", ToQt(printer) + " 属性"), options_(std::move(options)) {
    auto* rows = new QFormLayout;
    // The handlers made by NewChoice keep references to these elements, so options_ must not grow
    // or shrink afterwards.
    for (spooler::Option& option : options_) rows->addRow(ToQt(option.caption), NewChoice(option));
    if (options_.empty()) rows->addRow(new QLabel("这台打印机没有可以设置的选项。"));
    SetContent(rows);
  }

  const std::vector<spooler::Option>& Options() const { return options_; }

 private:
  QComboBox* NewChoice(spooler::Option& option) {
    auto* combo = ui::New<QComboBox>(option.keyword.c_str());
    combo->setMinimumWidth(200);
    for (const spooler::Option::Choice& choice : option.choices) {
      combo->addItem(ToQt(choice.caption));
      // Done before the signal is connected, so preselecting writes nothing. If no choice matches,
      // the first is shown but option.chosen keeps its value until the user changes the box.
      if (choice.keyword == option.chosen) combo->setCurrentIndex(combo->count() - 1);
    }
    On(combo, &QComboBox::currentIndexChanged,
       [combo, &option] { option.chosen = option.choices.at(combo->currentIndex()).keyword; });
    return combo;
  }

  std::vector<spooler::Option> options_;
};

}  // namespace

bool EditOptions(const Text& printer, std::vector<spooler::Option>& options) {
  TfmPrinterProperties form(printer, options);
  if (!form.ShowModal()) return false;
  options = form.Options();
  return true;
}

}  // namespace pq::fuPrinterProperties
