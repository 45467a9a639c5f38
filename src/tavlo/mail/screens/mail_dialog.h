// What the mail dialogs share: the organiser's skin, a list of kind "ML", and the form fields of kind "SP".
#pragma once

#include <QLineEdit>
#include <QListWidget>

#include "framework/main_window.h"

namespace tavlo {

class MailDialog : public framework::SkinDialog {
 protected:
  MailDialog(framework::MainWindow& window, const QString& caption, const QString& section);
  // A button is dropped while the command of another is still running.
  MailDialog(framework::MainWindow& window, framework::Skin skin, framework::DialogOptions options);

  // Places the box that the word after "emailtext" chooses.
  static Result<void> PlaceTextBox(QLineEdit& box, const framework::LayoutEntry& entry);
  // -1 when no row is selected.
  int SelectedRow() const;

  // Hidden until the skin places it.
  QListWidget& List() const { return *list_; }
  template <typename Control>
  Control* NewHidden() {
    auto* control = new Control(this);
    control->hide();
    return control;
  }

 private:
  QListWidget* list_ = NewHidden<QListWidget>();
};

inline constexpr QLatin1String kTextBoxPrefix("emailtext");

}  // namespace tavlo
