// Which files an item may change. Mars also shows Mars-Moons.jpg, but that file is Mars-Moons's own as long as
// Mars-Moons.txt exists. A file that two items claim equally, as "St. Louis.txt" and "St. Paul.txt" do St.jpg, is
// neither's.
#pragma once

#include <QStringList>

#include "science/item.h"

namespace science {

class Ownership {
 public:
  // `folder` is the listing of the folder in which the item's text lies, or is going to.
  Ownership(QString text_file, const Listing& folder);

  // The file need not exist.
  bool Owns(const QString& file) const;

 private:
  QString own_text_;
  QStringList rivals_;
};

}  // namespace science
