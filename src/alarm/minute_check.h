// Which agenda entries are due. Each minute is checked once, and one that was missed is never caught up.
#pragma once

#include <QDateTime>

#include "tavlo/records/agenda_store.h"

namespace alarms {

class MinuteCheck {
 public:
  explicit MinuteCheck(const platform::SuitePath& agenda_file) : agenda_(agenda_file) {}

  // The agenda lines that start in this minute; none when the call before was in the same minute.
  QStringList DueLines(const QDateTime& now);

 private:
  records::AgendaStore agenda_;
  QString checked_;
};

}  // namespace alarms
