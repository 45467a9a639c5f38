// The overview and the list of a mode screen. A row carries what a click on it does, and never stays selected.
#pragma once

#include <QListView>
#include <functional>

#include "framework/row_text.h"

namespace tavlo {

struct ListRow {
  QString text;
  // May be empty. It can run after a save has rebuilt the list, so it names its record, never a position.
  std::function<void()> open;
  bool heading = false;
};
using ListRows = std::vector<ListRow>;

class RecordList : public QListView {
  Q_OBJECT
 public:
  explicit RecordList(QWidget* form);

  // Lists that stand in turn keep the rows that they have laid out in common.
  void ShareRowTexts(std::shared_ptr<framework::RowTexts> texts);

  const ListRows& Rows() const { return model_.rows; }
  // Keeps the scroll position.
  void SetRows(ListRows rows);

 Q_SIGNALS:
  // By any mouse button, or by Return; -1 for a click below the last row.
  void Chosen(int row);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Model : QAbstractListModel {
    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void Replace(ListRows replacement);

    ListRows rows;
  };

  Model model_;
};

}  // namespace tavlo
