// Where the bar, its controls and its panels stand, and what they leave to other windows.
#pragma once

#include <QRect>
#include <span>

#include "framework/values.h"

namespace shell {

// The first `count` fields of one of the bar's named keys. After the last field the value starts over, and an empty
// field takes the one behind it along.
framework::Fields BarFields(const QString& value, int count);

// From the value's x, y, w and h: 0 is the whole width or height, and less counts from the far edge. Nothing when the
// value has fewer than four fields.
std::optional<QRect> PlaceWithin(const QRect& area, const QString& value);

// The screen without the edge that the bar lies along.
QRect WorkAreaBeside(const QRect& bar, const QRect& screen);

// The bar, moved away from its edge just far enough to leave other panels uncovered.
QRect ClearOf(std::span<const QRect> panels, QRect bar, const QRect& screen);

}  // namespace shell
