// The forms in which the text of a skin or of the settings store is read. What cannot be converted comes back empty,
// and counts as a missing key. The numbers and switches are read as platform/base/numbers.h reads them.
#pragma once

#include <QRect>
#include <QStringList>

#include "platform/base/numbers.h"

namespace framework {

using platform::LeadingNumber;
using platform::LeadingWholeNumber;
using platform::ParseDecimal;
using platform::ParseSwitch;
using platform::ParseWholeNumber;
using platform::RoundToWhole;

// A comma-separated value. Fields count from 1, and one beyond the last is empty.
class Fields {
 public:
  explicit Fields(const QString& value) : fields_(value.split(',')) {}

  int Count() const { return static_cast<int>(fields_.size()); }
  QString Text(int number) const { return fields_.value(number - 1); }
  // From this field to the end, commas included.
  QString Rest(int number) const { return fields_.mid(number - 1).join(','); }
  int Number(int number) const { return LeadingWholeNumber(Text(number)); }
  // Four numbers x, y, w, h, kept to what a window system can place.
  std::optional<QRect> Rectangle(int first = 1) const;

 private:
  QStringList fields_;
};

// A negative x or y counts from the right or bottom edge of `area`.
QRect FromFarEdges(QRect written, QSize area);
// A width or height below `smallest` stops that far short of the right or bottom edge.
QRect ReachingEdges(QRect written, QSize area, int smallest = 1);
// For a window on the screen: 0 is the whole width or height, and less stops short of the edge.
QRect SizedOnScreen(QRect written, QSize screen);

// The name of a picture's twin with twice the pixels each way, for screens that magnify: "Common\close@2x.png".
QString SharpTwinName(const QString& picture);

}  // namespace framework
