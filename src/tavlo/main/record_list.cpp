#include "tavlo/main/record_list.h"

#include <QMouseEvent>

namespace tavlo {
namespace {

// A first line can be a whole document, and all of it would be measured at every paint.
constexpr int kLongestShown = 500;

}  // namespace

RecordList::RecordList(QWidget* form) : QListView(form) {
  setModel(&model_);
  setItemDelegate(new framework::RowTextDelegate(this));
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A click leaves the keyboard with the box that is being typed in.
  setFocusPolicy(Qt::TabFocus);
}

void RecordList::ShareRowTexts(std::shared_ptr<framework::RowTexts> texts) {
  QAbstractItemDelegate* own = itemDelegate();
  setItemDelegate(new framework::RowTextDelegate(this, std::move(texts)));
  delete own;
}

void RecordList::SetRows(ListRows rows) {
  model_.Replace(std::move(rows));
  // Laid out at the first paint, the rows would bring the scroll bar in the middle of it, and the whole window would be
  // painted again.
  executeDelayedItemsLayout();
}

void RecordList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  clearSelection();
  if (viewport()->rect().contains(event->pos())) Q_EMIT Chosen(indexAt(event->pos()).row());
}

void RecordList::keyPressEvent(QKeyEvent* event) {
  const bool chosen = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid();
  if (!chosen) return QListView::keyPressEvent(event);
  clearSelection();
  Q_EMIT Chosen(currentIndex().row());
}

int RecordList::Model::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant RecordList::Model::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= std::ssize(rows)) return {};
  const ListRow& row = rows[index.row()];
  if (role == Qt::DisplayRole) return row.text.left(kLongestShown);
  if (role != Qt::FontRole || !row.heading) return {};
  QFont font;
  font.setBold(true);
  return font;
}

void RecordList::Model::Replace(ListRows replacement) {
  beginResetModel();
  rows = std::move(replacement);
  endResetModel();
}

}  // namespace tavlo
