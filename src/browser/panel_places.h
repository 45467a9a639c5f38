// The rectangles in the skin's key `LiHi`, whose fields field::browser_panel names.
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
