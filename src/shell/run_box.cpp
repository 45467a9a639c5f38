#include "shell/run_box.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace shell {

RunBox::RunBox(QWidget* panel) : QWidget(panel) {
  line_.setAccessibleName("Command");
  line_.setMinimumHeight(32);
  line_.installEventFilter(this);
  history_.setAccessibleName("History");
  history_.setFocusPolicy(Qt::NoFocus);
  history_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusProxy(&line_);

  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins({});
  rows->setSpacing(8);
  rows->addWidget(&line_);
  rows->addWidget(&history_);

  connect(&line_, &QLineEdit::returnPressed, this, &RunBox::Chosen);
  connect(&history_, &QListWidget::currentTextChanged, &line_, &QLineEdit::setText);
  connect(&history_, &QListWidget::itemPressed, this, [this](const auto* item) { line_.setText(item->text()); });
  connect(&history_, &QListWidget::itemDoubleClicked, this, &RunBox::Chosen);
}

bool RunBox::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) Q_EMIT Chosen();
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
  const int row = history_.currentRow() + (key == Qt::Key_Down ? 1 : -1);
  if (history_.item(row)) history_.setCurrentRow(row);
  return true;
}

}  // namespace shell
