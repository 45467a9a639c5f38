// The theme's sounds: soft sine notes that fade away.
#pragma once

#include <QStringList>

namespace theme {

// A wave file of notes written "hertz/milliseconds". A volume of 1 is the loudest possible.
QByteArray EncodeTones(double volume, const QStringList& notes);

}  // namespace theme
