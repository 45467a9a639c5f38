// The list of a category's items or of a search's finds, one line of text for each.
#pragma once

#include <QListView>
#include <QStringListModel>

#include "science/item_index.h"

namespace science {

class ItemList : public QListView {
  Q_OBJECT

 public:
  explicit ItemList(QWidget* form);

  void SetIndex(Index index);
  int Count() const { return static_cast<int>(index_.size()); }
  // Without sending Chosen.
  void Select(int line);
  // The text file of the selected line's item.
  std::optional<Path> Selected() const;

 Q_SIGNALS:
  // By mouse or keyboard; a click on the line that is marked already counts too.
  void Chosen();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  Index index_;
  QStringListModel lines_;
};

}  // namespace science
