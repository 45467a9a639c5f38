// Windows in the shape of a picture.
#pragma once

#include <QWidget>

#include "framework/suite.h"

namespace framework {

// Gives the form the bitmap as its background and size; pixels of the mask colour are neither drawn nor hit.
Result<void> ShapeFormFromBitmap(QWidget& form, const QColor& mask, const platform::Path& bitmap);

// By the section's `BackGround` and `MaskColor`. Without a usable picture the form stays the rectangle it is.
void ShapeFormFromSkin(QWidget& form, const Suite& suite, const Skin& skin, const QString& section);

}  // namespace framework
