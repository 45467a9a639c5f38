// A listing as the toolkit's views read it. Texts and icons are made only for the items that come into sight.
#pragma once

#include <QAbstractTableModel>

#include "filemanager/item_icons.h"
#include "filemanager/listing.h"

namespace filemanager {

class ItemModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kName, kExt, kSize, kDate, kAttr, kColumnCount };
  enum class Naming { Listed, FileNames };

  ItemModel(ItemIcons& icons, Naming naming) : icons_(icons), naming_(naming) {}

  const Listing& Shown() const { return listing_; }
  // With `bold`, all but files stand out.
  void Show(Listing listing, bool bold = false);
  void Sort(Qt::SortOrder order);

  const Item& ItemAt(int row) const { return listing_.items[row]; }
  Path TagAt(int row) const { return listing_.Tag(ItemAt(row)); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 Q_SIGNALS:
  // The model itself changes only with the next listing.
  void RenameAsked(const filemanager::Path& folder, const filemanager::Item& item, const QString& text);

 private:
  QString Text(const Item& item, int column) const;

  ItemIcons& icons_;
  Naming naming_;
  Listing listing_;
  bool bold_ = false;
  mutable QHash<int, QIcon> row_icons_;
};

}  // namespace filemanager
