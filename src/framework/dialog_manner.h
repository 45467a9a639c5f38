// What all the dialogs of one program have in common, its password box included.
#pragma once

#include "framework/layout.h"

namespace framework {

struct DialogManner {
  LayoutOptions layout;
  bool topmost = false;
};

}  // namespace framework
