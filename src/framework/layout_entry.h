// One numbered entry of a skin section: name, kind, x, y, w, h, then the kind's own fields.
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

  QString Name() const { return fields.Text(1); }
  QString Kind() const { return fields.Text(2); }
  Result<QRect> Place(const Placement& placement = kControlPlacement) const;
  // From field 7 on; `count` as in Look::FromFields.
  Result<Look> ReadLook(int count = 8) const { return Look::FromFields(fields, 7, count); }
};

}  // namespace framework
