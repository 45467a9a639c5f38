// What the bar's clock shows.
#pragma once

#include <QDateTime>
#include <QLocale>

namespace shell {

// The format is "sd" or "sd1", the two date numbers, or else a pattern such as "yyyymm.dd hh:nn:ss".
QString ClockText(const QString& format, const QDateTime& now, const QLocale& locale = {});

}  // namespace shell
