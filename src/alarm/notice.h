// The command line by which the alarm hands an agenda line to the notice window: the line as character codes.
#pragma once

#include <QString>
#include <optional>

namespace alarms {

QString NoticeCommandLine(const QString& agenda_line);
// The time, and below it the entry's text. Nothing when the command line is no agenda line.
std::optional<QString> NoticeText(const QString& command_line);

}  // namespace alarms
