#include "alarm/notice.h"

#include "tavlo/records/agenda_record.h"
#include "tavlo/records/char_codes.h"

namespace alarms {

using namespace records;

namespace {

constexpr int kAbout = 2;
constexpr int kFieldsNeeded = 5;
// An argument holds 128 KB, and a character takes up to nine digits. With more the notice would not start at all.
constexpr int kLongestAbout = 14000;

}  // namespace

QString NoticeCommandLine(const QString& agenda_line) {
  QStringList fields = agenda_line.split(kSeparator);
  if (fields.size() > kAbout) fields[kAbout].truncate(kLongestAbout);
  return TextToCodes(fields.join(kSeparator));
}

std::optional<QString> NoticeText(const QString& command_line) {
  if (!IsCharCodes(command_line)) return std::nullopt;
  const QStringList fields = CodesToText(command_line).split(kSeparator);
  if (fields.size() <= kFieldsNeeded) return std::nullopt;
  const QString& start = fields.front();
  return start.left(6) + '.' + start.mid(6, 2) + ' ' + start.mid(8, 2) + ':' + start.mid(10, 2) + '\n' +
         QString(fields[kAbout]).replace("\r\n", "\n");
}

}  // namespace alarms
