#include "tavlo/main/calendar_screen.h"

#include <QLocale>
#include <QScopedValueRollback>

#include "framework/messages.h"
#include "platform/base/log.h"
#include "tavlo/main/printouts.h"

namespace tavlo {

using namespace framework;
using namespace records;
using platform::NumberedKey;

namespace {

constexpr int kMonths = 12;
constexpr int kOverviewDays = 10;

}  // namespace

CalendarScreen::CalendarScreen(ScreenHost& host) : ModeScreen(host, "Calendar"), store_(Folders().CalendarFile()) {
  AddCommands({
      {"MONTHPRINT", [this] { PrintCalendarMonths(month_, month_); }},
      {"MONTHALL", [this] { PrintCalendarMonths(1, kMonths); }},
  });
  // MONTHJAN to MONTHDEC
  for (int month = 1; month <= kMonths; ++month) {
    const QString word = "MONTH" + QLocale::c().monthName(month, QLocale::ShortFormat).toUpper();
    AddCommands({{word, [this, month] { CalendarShowMonth(month); }}});
  }
}

ListRows CalendarScreen::OverviewRows() {
  ListRows rows;
  const QDate today = Now().date();
  for (QDate date = today; date < today.addDays(kOverviewDays); date = date.addDays(1)) {
    const QString note = store_.NotesOf(date.month())[date.day()];
    if (note.isEmpty()) continue;
    rows.push_back({date.toString("  yyyyMM.dd ") + note, [this, date] { OpenDay(date.month(), date.day()); }});
  }
  rows.insert(rows.begin(), OverviewHeading("textA", rows.size()));
  return rows;
}

void CalendarScreen::Enter() {
  PlaceMonthPicture();
  for (int day = 1; day <= kLongestMonth; ++day) {
    QObject::connect(&Elements().TextBox(day), &QLineEdit::editingFinished, [this] {
      if (Host().CurrentScreen() == this) StoreChangedNotes();
    });
  }
  CalendarShowMonth(Now().date().month());
  CalendarLoadList();
}

bool CalendarScreen::MayDropText() {
  // Giving the notes up must be possible, or a full disk would keep the user on this page for good.
  while (!StoreChangedNotes()) {
    const QScopedValueRollback asking(storing_, true);
    const Unsaved answer = AskAboutUnsavedText();
    if (answer == Unsaved::Keep) return false;
    if (answer == Unsaved::Discard) CalendarShowMonth(month_);
  }
  return true;
}

void CalendarScreen::PlaceMonthPicture() {
  const LayoutEntry entry{Name(), 0, Fields("month,P," + SkinText("month")), Window().size()};
  picMonth_ = Window().TheLayout().AddPicture(entry, {}).ValueOr(nullptr);
  if (picMonth_) picMonth_->SetStretch(false);
}

platform::Path CalendarScreen::MonthPicture(int month, const QString& extension) const {
  const Suite& suite = Window().TheSuite();
  return suite.ThemeFile(suite.AppKey() + "\\calmon" + NumberedKey(month) + extension);
}

void CalendarScreen::CalendarShowMonth(int month) {
  const auto picture = LoadPicture(MonthPicture(month, ".bmp"));
  platform::WarnOnFailure(picture);
  if (picMonth_) picMonth_->SetPicture(picture.ValueOr({}));

  month_ = month;
  stored_ = store_.NotesOf(month);
  for (int day = 1; day <= kLongestMonth; ++day) ShowText(Elements().TextBox(day), stored_[day]);
  // Only now, for a box that is hidden gives up the keyboard, and its page is then stored.
  for (int day = 1; day <= kLongestMonth; ++day) {
    QLineEdit& box = Elements().TextBox(day);
    box.setVisible(day <= MonthLength(month) && ScreenElements::IsFromSkin(box));
  }
}

void CalendarScreen::CalendarLoadList() {
  ListRows rows;
  for (int month = 1; month <= kMonths; ++month) {
    const QString name = SkinText("mon" + NumberedKey(month));
    for (const auto& [day, note] : store_.NotesOf(month)) {
      rows.push_back({NumberedKey(day) + ' ' + name + "  " + note, [this, month, day = day] { OpenDay(month, day); }});
    }
  }
  Elements().List().SetRows(std::move(rows));
}

void CalendarScreen::OpenDay(int month, int day) {
  CalendarShowMonth(month);
  Elements().TextBox(day).setFocus();
  Elements().TextBox(day).end(false);
}

bool CalendarScreen::StoreChangedNotes() {
  // The message of a failure takes the keyboard from the box, which would ask for another try.
  if (storing_) return false;
  const QScopedValueRollback storing(storing_, true);
  CalendarStore::Notes changed;
  for (int day = 1; day <= MonthLength(month_); ++day) {
    if (const QString text = Elements().TextBox(day).text(); text != stored_[day]) changed[day] = text;
  }
  if (changed.empty()) return true;
  if (!Succeeded(&Window(), store_.SaveNotes(month_, changed), "The day notes could not be saved.")) return false;
  for (const auto& [day, text] : changed) stored_[day] = text;
  CalendarLoadList();
  Host().OverviewBuild();
  return true;
}

void CalendarScreen::PrintCalendarMonths(int first, int last) {
  Print(&Window(), [&](QPrinter& printer) {
    std::vector<MonthPage> pages;
    for (int month = first; month <= last; ++month) {
      pages.push_back({SkinText("month" + NumberedKey(month)), MonthPicture(month, ".jpg"), MonthLength(month),
                       store_.NotesOf(month)});
    }
    return CalendarPrint(printer, pages);
  });
}

}  // namespace tavlo
