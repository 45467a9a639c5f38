// What the file view and the cargo view have in common, whichever of the toolkit's views shows them: the right button,
// and dragging files in and out.
#pragma once

#include <QDropEvent>
#include <QListView>

#include "filemanager/item_delegate.h"
#include "filemanager/item_model.h"

namespace filemanager {

struct ViewHandlers {
  // While it holds, no menu, edit or drag starts.
  std::function<bool()> busy;
  // `source` is null for a drag from another program.
  std::function<bool(const QObject* source)> accepts;
  // Called from the event loop, when the drag is over.
  std::function<void(const std::vector<Path>&)> dropped;
  std::function<void(bool on_item, QPoint where)> menu = [](bool, QPoint) {};
};

// In list order, without the parent entry and the drives.
std::vector<Path> SelectedPaths(const QAbstractItemView& view);

template <typename Base>
class ItemView : public Base {
 public:
  ItemView(QWidget* parent, ItemModel& model, ViewHandlers handlers);

  void SetMode(ViewMode mode);
  using Base::edit;

 protected:
  bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void startDrag(Qt::DropActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override { Answer(*event); }
  void dragMoveEvent(QDragMoveEvent* event) override { Answer(*event); }
  void dropEvent(QDropEvent* event) override;

 private:
  bool HitsItem(QPoint position) const;
  bool Answer(QDropEvent& event) const;

  ViewHandlers handlers_;
  ItemDelegate delegate_;
  bool item_clicked_ = false;
};

}  // namespace filemanager
