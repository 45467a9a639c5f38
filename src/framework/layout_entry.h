// One numbered entry of a skin section: name, kind, x, y, w, h, then the kind's own fields, as skin_fields.h names
// them.
#pragma once

#include "framework/look.h"

namespace framework {

// How a kind reads its rectangle. A negative x or y always counts from the far edge.
struct Placement {
  bool percent_position = false;
  bool percent_size = false;
  int smallest_size = 1;  // below it, a width or height reaches toward the far edge
};

inline constexpr Placement kControlPlacement;
inline constexpr Placement kPicturePlacement{.percent_position = true, .percent_size = true};
inline constexpr Placement kButtonPlacement{.smallest_size = 0};

struct LayoutEntry {
  QString section;
  int number;
  Fields fields;
  QSize area;  // of the form that is being built

  QString Name() const { return fields.Text(field::entry::kName); }
  QString Kind() const { return fields.Text(field::entry::kKind); }
  Result<QRect> Place(const Placement& placement = kControlPlacement) const;
  // After the place; `count` as in Look::FromFields.
  Result<Look> ReadLook(int count = field::look::kWhole) const {
    return Look::FromFields(fields, field::control::kLook, count);
  }
};

}  // namespace framework
