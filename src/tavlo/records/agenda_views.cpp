#include "tavlo/records/agenda_views.h"

#include <QLocale>
#include <QStringBuilder>
#include <algorithm>
#include <array>

#include "platform/base/text.h"

namespace records {
namespace {

constexpr int kDateLength = 8;
constexpr int kStampLength = 12;
constexpr int kColumns = 80;
constexpr int kIndent = 10;

// YYYYMMDD as a number, which orders like the dates.
int DayNumber(QDate date) { return date.year() * 10000 + date.month() * 100 + date.day(); }
int DayNumber(QStringView line) { return line.left(kDateLength).toInt(); }

// Twelve digits that name a real minute, as nearly every stamp does.
bool IsPlainStamp(QStringView stamp) {
  if (stamp.size() != kStampLength || !std::ranges::all_of(stamp, [](QChar c) { return c.isDigit(); })) return false;
  const auto part = [stamp](int at, int length) { return stamp.mid(at, length).toInt(); };
  return QDate::isValid(part(0, 4), part(4, 2), part(6, 2)) && part(8, 2) < 24 && part(10, 2) < 60;
}

// The record with its From and To as the editor reads them, so that the list puts it on the day that the editor shows.
QString AsEdited(const QString& record, QDate today) {
  const QStringView line(record);
  const qsizetype from_end = line.indexOf(kSeparator);
  const QStringView from = from_end < 0 ? line : line.first(from_end);
  const QStringView rest = from_end < 0 ? QStringView() : line.sliced(from_end + 1);
  const qsizetype to_end = rest.indexOf(kSeparator);
  const QStringView to = to_end < 0 ? rest : rest.first(to_end);
  if (IsPlainStamp(from) && (from_end < 0 || IsPlainStamp(to))) return record;
  QString carried_from = MinuteStamp(StampTime(from, today));
  if (from_end < 0) return carried_from;
  return carried_from % kSeparator % MinuteStamp(StampTime(to, today)) %
         (to_end < 0 ? QStringView() : rest.sliced(to_end));
}

void AddDated(Occurrences& found, const AgendaEntries& entries, QDate today, int first_day, int last_day) {
  for (const AgendaEntry& entry : entries) {
    if (DayNumber(entry.record) <= 0) continue;
    QString line = AsEdited(entry.record, today);
    const int day = DayNumber(line);
    if (day >= first_day && day <= last_day) found.push_back({std::move(line), entry});
  }
}

void AddWeekly(Occurrences& found, const AgendaEntries& entries, QDate today) {
  for (const AgendaEntry& entry : entries) {
    if (!entry.record.startsWith(u"00000000")) continue;
    const auto ticked = AgendaParseRecord(entry.record, today).DayFlags;
    for (QDate date = today; date < today.addDays(7); date = date.addDays(1)) {
      if (!ticked[date.dayOfWeek() - 1]) continue;
      const QString day = QString::number(DayNumber(date));
      QString line = entry.record;
      found.push_back({line.replace(0, kDateLength, day).replace(kStampLength + 1, kDateLength, day), entry});
    }
  }
}

Occurrences Sorted(Occurrences found) {
  std::ranges::stable_sort(found, [](const Occurrence& a, const Occurrence& b) {
    // The stamps nearly always decide, and digits need no case folding.
    if (const int order = QStringView(a.line).left(kStampLength).compare(QStringView(b.line).left(kStampLength))) {
      return order < 0;
    }
    const int order = a.line.compare(b.line, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a.line < b.line;
  });
  return found;
}

Occurrences FromToday(const AgendaEntries& entries, QDate today, int last_day) {
  Occurrences found;
  AddDated(found, entries, today, DayNumber(today), last_day);
  AddWeekly(found, entries, today);
  return Sorted(std::move(found));
}

void AddWrapped(QStringList& rows, QString row, const QString& line) {
  for (const QString& word : line.split(' ')) {
    if (row.size() > kIndent && row.size() + word.size() > kColumns && !word.isEmpty()) {
      rows.append(std::exchange(row, QString(kIndent, ' ')));
    }
    row += word;
    while (row.size() > kColumns && !word.isEmpty()) {
      const int cut = row[kColumns].isLowSurrogate() ? kColumns - 1 : kColumns;
      rows.append(row.left(cut));
      row = QString(kIndent, ' ') + row.mid(cut);
    }
    row += ' ';
  }
  rows.append(row.chopped(1));
}

}  // namespace

Occurrences ComingWeek(const AgendaEntries& entries, QDate today) {
  return FromToday(entries, today, DayNumber(today.addDays(7)));
}

Occurrences PresentAgenda(const AgendaEntries& entries, QDate today) {
  Occurrences found = FromToday(entries, today, INT_MAX);
  const auto same_line = [](const Occurrence& a, const Occurrence& b) { return a.line == b.line; };
  found.erase(std::unique(found.begin(), found.end(), same_line), found.end());
  return found;
}

Occurrences PastAgenda(const AgendaEntries& entries, QDate today) {
  Occurrences found;
  AddDated(found, entries, today, 1, DayNumber(today) - 1);
  found = Sorted(std::move(found));
  std::ranges::reverse(found);
  return found;
}

QString DayHeader(const QString& line) {
  const int day = DayNumber(line);
  const int weekday = QDate(day / 10000, day / 100 % 100, day % 100).dayOfWeek();
  return QStringView(line).left(6) % u'.' % QStringView(line).mid(6, 2) % u' ' % QLocale().dayName(weekday);
}

bool StartOnSameDay(const QString& line, const QString& other) {
  return QStringView(line).left(kDateLength) == QStringView(other).left(kDateLength);
}

// Cut from the line as it stands: going through dates, or splitting all of it, would take most of the time of a long
// list.
QString ItemRow(const QString& line, AboutText about) {
  using namespace agenda_field;
  std::array<QStringView, kFirstDay> fields;
  QStringView rest(line);
  for (QStringView& field : fields) {
    const qsizetype end = rest.indexOf(kSeparator);
    field = end < 0 ? rest : rest.first(end);
    rest = end < 0 ? QStringView() : rest.sliced(end + 1);
  }
  const auto time = [](QStringView stamp) -> QString { return stamp.mid(8, 2) % u':' % stamp.mid(10, 2); };
  const auto first_line = [](QStringView text) {
    const qsizetype end = text.indexOf(u'\n');
    if (end < 0) return text;
    const QStringView line = text.first(end);
    return line.endsWith(u'\r') ? line.chopped(1) : line;
  };
  const QString about_text = about == AboutText::Whole ? platform::SplitLines(fields[kAbout]).join(' ') : QString();
  return u"    " % time(fields[kFrom]) % u'-' % time(fields[kTo]) % u' ' % fields[kPriority] % u"   " %
         (about == AboutText::Whole ? QStringView(about_text) : first_line(fields[kAbout]));
}

QStringList ItemPrintRows(const AgendaItem& item) {
  QStringList rows;
  if (item.Weekly) {
    rows.append("Days....: ");
    for (int day = 0; day < 7; ++day) {
      if (item.DayFlags[day]) rows.back() += QLocale::c().dayName(day + 1) + ' ';
    }
  } else {
    rows = {"From....: " + MinuteStamp(item.From), "To......: " + MinuteStamp(item.To)};
  }
  rows.append("Priority: " + QString::number(item.Priority));
  QString start = "About...: ";
  for (const QString& line : platform::WithCrLf(item.About).split("\r\n")) {
    AddWrapped(rows, std::exchange(start, QString(kIndent, ' ')), line);
  }
  return rows;
}

}  // namespace records
