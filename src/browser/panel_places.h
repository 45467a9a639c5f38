// The rectangles in the skin's key `LiHi`. Its 24 fields: the panel (1 to 4), the page beside it (5 to 8), the list (9
// to 12) with its colours and font (13 to 20), and the delete image (21 to 24).
#pragma once

#include "framework/values.h"

namespace browser {

struct PanelPlaces {
  QRect panel;
  QRect BrowserAreaWithPanel;
  // These two lie in the panel.
  QRect list;
  QRect delete_image;

  // Nothing when fields are lacking.
  static std::optional<PanelPlaces> FromFields(const framework::Fields& fields, QSize form);
};

}  // namespace browser
