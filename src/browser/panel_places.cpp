#include "browser/panel_places.h"

namespace browser {

using namespace framework;

std::optional<PanelPlaces> PanelPlaces::FromFields(const Fields& fields, QSize form) {
  if (fields.Count() < 24) return std::nullopt;
  const auto place = [&](int first, QSize area) {
    return ReachingEdges(FromFarEdges(*fields.Rectangle(first), area), area, 0);
  };
  const QRect panel = place(1, form);
  return PanelPlaces{panel, place(5, form), place(9, panel.size()), place(21, panel.size())};
}

}  // namespace browser
