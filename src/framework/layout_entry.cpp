#include "framework/layout_entry.h"

namespace framework {

Result<QRect> LayoutEntry::Place(const Placement& placement) const {
  using namespace field::entry;
  if (fields.Count() < kCount) return Error{"too few fields"};
  const auto pixels = [&](int field, bool percent_allowed, int whole) {
    const QString text = fields.Text(field);
    return percent_allowed && text.endsWith('%') ? QString::number(RoundToWhole(whole * LeadingNumber(text) / 100))
                                                 : text;
  };
  const QStringList place = {
      pixels(kX, placement.percent_position, area.width()), pixels(kY, placement.percent_position, area.height()),
      pixels(kWidth, placement.percent_size, area.width()), pixels(kHeight, placement.percent_size, area.height())};
  return ReachingEdges(FromFarEdges(*Fields(place.join(',')).Rectangle(), area), area, placement.smallest_size);
}

}  // namespace framework
