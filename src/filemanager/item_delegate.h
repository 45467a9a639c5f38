// How an item is drawn and edited in each display mode. All cells of a mode have one size, so that placing any number
// of items needs none of their texts.
#pragma once

#include <QStyledItemDelegate>

namespace filemanager {

enum class ViewMode { LargeIcons, SmallIcons, List, Details };

class ItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void SetMode(ViewMode mode) { mode_ = mode; }
  // From the cell's left edge to the end of the item's name.
  int UsedWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  ViewMode mode_ = ViewMode::LargeIcons;
};

}  // namespace filemanager
