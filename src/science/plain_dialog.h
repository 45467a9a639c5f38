// A dialog of fixed size that no skin describes, and that can work on files while it goes on painting.
#pragma once

#include <QDialog>
#include <QPushButton>

#include "platform/base/result.h"

namespace science {

class PlainDialog : public QDialog {
 public:
  // Not while it is working, nor when MayClose says no.
  void reject() override;

 protected:
  PlainDialog(QWidget& parent, const QString& word, QSize size);

  void Place(QWidget& control, const QString& name, const QRect& place);
  QPushButton* AddButton(const QString& text, const QRect& place, const std::function<void()>& clicked);
  // Escape and the window manager's close ask this first.
  virtual bool MayClose() { return true; }

  // Runs `work` on another thread, with the buttons disabled.
  Result<void> Work(const std::function<Result<void>()>& work);

 private:
  std::vector<QPushButton*> buttons_;
  bool working_ = false;
};

}  // namespace science
