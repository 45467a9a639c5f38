// A list of folders in which a click on a line lists another folder in its place.
#pragma once

#include <QListWidget>

namespace browser {

// The second press of a double click would click the line that is then under the pointer (".." leaving the folder
// again), so it is no click of its own.
class FolderList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* /*event*/) override {}
};

}  // namespace browser
