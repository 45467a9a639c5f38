#include "science/item_list.h"

#include <QMouseEvent>

namespace science {

ItemList::ItemList(QWidget* form) : QListView(form) {
  setModel(&lines_);
  setUniformItemSizes(true);
  setEditTriggers(NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ItemList::SetIndex(Index index) {
  // More than any list is wide; laying out a whole book for one line would make scrolling crawl.
  constexpr qsizetype kLongestLine = 400;
  index_ = std::move(index);
  QStringList lines;
  lines.reserve(Count());
  for (const IndexEntry& entry : index_) lines << entry.line.left(kLongestLine);
  lines_.setStringList(lines);
  scrollToTop();
}

void ItemList::Select(int line) {
  const QSignalBlocker quiet(this);
  setCurrentIndex(lines_.index(line));
}

std::optional<Path> ItemList::Selected() const {
  const QModelIndex line = selectedIndexes().value(0);
  return line.isValid() ? std::optional(index_[line.row()].text_file) : std::nullopt;
}

void ItemList::mousePressEvent(QMouseEvent* event) {
  const QModelIndex line = indexAt(event->pos());
  const bool again = event->button() == Qt::LeftButton && selectionModel()->isSelected(line);
  QListView::mousePressEvent(event);
  if (again) Q_EMIT Chosen();
}

void ItemList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QListView::selectionChanged(selected, deselected);
  if (!selected.isEmpty()) Q_EMIT Chosen();
}

}  // namespace science
