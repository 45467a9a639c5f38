#include "filemanager/item_view.h"

#include <QDrag>
#include <QMimeData>
#include <QTableView>
#include <QTimer>
#include <set>

#include "filemanager/uri_list.h"

namespace filemanager {
namespace {

std::vector<Path> DroppedPaths(const QMimeData& data) {
  // Beside a list of files, the text only repeats it.
  if (data.hasFormat(kUriListType)) return DecodeUriList(data.data(kUriListType));
  return {platform::PathFromText(data.text())};
}

}  // namespace

std::vector<Path> SelectedPaths(const QAbstractItemView& view) {
  std::set<int> rows;
  for (const QItemSelectionRange& range : view.selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.insert(row);
  }
  const auto& model = static_cast<const ItemModel&>(*view.model());
  std::vector<Path> paths;
  for (const int row : rows) {
    const ItemKind kind = model.ItemAt(row).kind;
    if (kind != ItemKind::Parent && kind != ItemKind::Drive) paths.push_back(model.TagAt(row));
  }
  return paths;
}

template <typename Base>
ItemView<Base>::ItemView(QWidget* parent, ItemModel& model, ViewHandlers handlers)
    : Base(parent), handlers_(std::move(handlers)) {
  this->setModel(&model);
  this->setItemDelegate(&delegate_);
  this->setSelectionMode(Base::ExtendedSelection);
  this->setEditTriggers(Base::SelectedClicked | Base::EditKeyPressed);
  this->setDragDropMode(Base::DragDrop);
  this->setTextElideMode(Qt::ElideMiddle);
  this->setWordWrap(false);
}

template <typename Base>
void ItemView<Base>::SetMode(ViewMode mode) {
  delegate_.SetMode(mode);
  this->setIconSize(mode == ViewMode::LargeIcons ? QSize(32, 32) : QSize(16, 16));
  if constexpr (std::is_same_v<Base, QListView>) {
    this->setUniformItemSizes(true);
    this->setSelectionRectVisible(true);
    this->setFlow(mode == ViewMode::List ? Base::TopToBottom : Base::LeftToRight);
    this->setWrapping(true);
    this->setSpacing(mode == ViewMode::LargeIcons ? 8 : 4);
    // Makes the view forget the size of the last mode's cells.
    this->reset();
  }
}

template <typename Base>
bool ItemView<Base>::edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) {
  return !handlers_.busy() && Base::edit(index, trigger, event);
}

template <typename Base>
void ItemView<Base>::mousePressEvent(QMouseEvent* event) {
  item_clicked_ = HitsItem(event->pos());
  if (event->button() == Qt::RightButton && !item_clicked_) return this->clearSelection();
  Base::mousePressEvent(event);
}

template <typename Base>
void ItemView<Base>::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return Base::mouseReleaseEvent(event);
  this->setState(Base::NoState);
  if (!handlers_.busy()) handlers_.menu(item_clicked_, event->globalPosition().toPoint());
}

template <typename Base>
void ItemView<Base>::startDrag(Qt::DropActions) {
  const std::vector<Path> paths = SelectedPaths(*this);
  if (paths.empty() || handlers_.busy()) return;
  auto* data = new QMimeData;
  data->setData(kUriListType, EncodeUriList(paths));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  drag->setPixmap(this->currentIndex().siblingAtColumn(0).data(Qt::DecorationRole).template value<QIcon>().pixmap(32));
  // Moving is the receiver's work: whatever it answers, nothing is removed here.
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
  this->clearSelection();
}

template <typename Base>
void ItemView<Base>::dropEvent(QDropEvent* event) {
  if (!Answer(*event)) return;
  QTimer::singleShot(0, this, [this, paths = DroppedPaths(*event->mimeData())] { handlers_.dropped(paths); });
}

// The blank beside a name counts as empty space, or a full view would have none from which to reach its own menu.
template <typename Base>
bool ItemView<Base>::HitsItem(QPoint position) const {
  const QModelIndex index = this->indexAt(position);
  if (!index.isValid()) return false;
  if (this->selectionModel()->isSelected(index)) return true;
  QStyleOptionViewItem option;
  this->initViewItemOption(&option);
  return index.column() == ItemModel::kName &&
         position.x() - this->visualRect(index).x() <= delegate_.UsedWidth(option, index);
}

// Never answers "moved", which would let the source delete files that were only noted here.
template <typename Base>
bool ItemView<Base>::Answer(QDropEvent& event) const {
  const QMimeData& data = *event.mimeData();
  const bool wanted = (data.hasFormat(kUriListType) || data.hasText()) && event.possibleActions() & Qt::CopyAction &&
                      handlers_.accepts(event.source());
  event.setDropAction(Qt::CopyAction);
  event.setAccepted(wanted);
  return wanted;
}

template class ItemView<QListView>;
template class ItemView<QTableView>;

}  // namespace filemanager
