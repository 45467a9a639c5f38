#include "framework/layout_entry.h"

namespace framework {

Result<QRect> LayoutEntry::Place(const Placement& placement) const {
  if (fields.Count() < 6) return Error{"too few fields"};
  const auto pixels = [&](int field, bool percent_allowed, int whole) {
    const QString text = fields.Text(field);
    return percent_allowed && text.endsWith('%') ? QString::number(RoundToWhole(whole * LeadingNumber(text) / 100))
                                                 : text;
  };
  const QStringList place = {
      pixels(3, placement.percent_position, area.width()), pixels(4, placement.percent_position, area.height()),
      pixels(5, placement.percent_size, area.width()), pixels(6, placement.percent_size, area.height())};
  return ReachingEdges(FromFarEdges(*Fields(place.join(',')).Rectangle(), area), area, placement.smallest_size);
}

}  // namespace framework
