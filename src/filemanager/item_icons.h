// The icons of items, from the desktop's icon theme by file type. Each type is looked up once.
#pragma once

#include <QHash>
#include <QIcon>

#include "filemanager/item.h"

namespace filemanager {

class ItemIcons {
 public:
  // `fallback_file` is the skin's picture for whatever has no other; a generic icon stands in for it.
  explicit ItemIcons(Path fallback_file) : fallback_file_(std::move(fallback_file)) {}

  QIcon IconOf(const Item& item, const Path& path);

 private:
  QIcon OwnIcon(const Item& item, const Path& path);
  QIcon TypeIcon(const Item& item);
  QIcon Named(const QStringList& names);
  const QIcon& Fallback();

  Path fallback_file_;
  QIcon fallback_;
  QHash<QStringList, QIcon> named_;
};

}  // namespace filemanager
