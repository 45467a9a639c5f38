// The pictures that the browser's skin names by keys of its own.
#pragma once

#include "framework/picture.h"
#include "framework/suite.h"

namespace browser {

// Empty when the key is missing or its file is no picture.
inline QPixmap PictureByKey(const framework::Suite& suite, const framework::Skin& skin, const QString& key) {
  return framework::LoadPicture(suite.ThemeFile(skin.Text("DEFAULT", key))).ValueOr({});
}

}  // namespace browser
