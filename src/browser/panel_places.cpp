#include "browser/panel_places.h"

#include "framework/skin_fields.h"

namespace browser {

using namespace framework;

std::optional<PanelPlaces> PanelPlaces::FromFields(const Fields& fields, QSize form) {
  using namespace field::browser_panel;
  if (fields.Count() < kCount) return std::nullopt;
  const auto place = [&](int first, QSize area) {
    return ReachingEdges(FromFarEdges(*fields.Rectangle(first), area), area, 0);
  };
  const QRect panel = place(kPanel, form);
  return PanelPlaces{panel, place(kPage, form), place(kList, panel.size()), place(kDeleteImage, panel.size())};
}

}  // namespace browser
