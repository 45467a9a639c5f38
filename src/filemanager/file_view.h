// The file view: one model in four display modes.
#pragma once

#include <QStackedWidget>
#include <QTableView>

#include "filemanager/item_view.h"

namespace filemanager {

class FileView : public QStackedWidget {
  Q_OBJECT

 public:
  FileView(QWidget* form, ItemIcons& icons, const ViewHandlers& handlers);

  const ItemModel& Model() const { return model_; }
  // The folder on show; empty for the Main Panel.
  const Path& Tag() const { return model_.Shown().folder; }
  // Takes a listing that is sorted by SortOrder. Another listing of the same folder keeps the scroll position.
  void Show(Listing listing);

  ViewMode Mode() const { return mode_; }
  void SwitchView(ViewMode mode);
  Qt::SortOrder SortOrder() const { return order_; }
  void SetSortOrder(Qt::SortOrder order);
  void SetAutoArrange(bool on) { icons_.setResizeMode(on ? QListView::Adjust : QListView::Fixed); }

  // The toolkit's view that is on show.
  QAbstractItemView& Active() const { return *static_cast<QAbstractItemView*>(currentWidget()); }
  // The row of the item that holds the focus.
  std::optional<int> CurrentRow() const;
  void StartLabelEdit();

 Q_SIGNALS:
  void ItemOpened(const filemanager::Path& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Present(QAbstractItemView& shown);
  void SizeColumns();

  ItemModel model_;
  std::unique_ptr<QStyle> details_style_;
  ItemView<QListView> icons_;
  ItemView<QTableView> details_;
  ViewMode mode_ = ViewMode::LargeIcons;
  Qt::SortOrder order_ = Qt::AscendingOrder;
};

}  // namespace filemanager
