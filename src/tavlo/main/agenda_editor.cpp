#include "tavlo/main/agenda_editor.h"

#include <QLocale>

#include "framework/label_text.h"

namespace tavlo {

using namespace records;

namespace {

enum Options { kDated, kWeekly, kMonday };

}  // namespace

void AgendaEditor::Connect() {
  QObject::connect(&elements_.Option(kWeekly), &QAbstractButton::toggled, [this] {
    AgendaShowDateTime();
    AgendaModeSwitch();
  });
}

void AgendaEditor::AgendaEditItem(const AgendaItem& item) {
  item_ = item;
  elements_.Memo().setPlainText(item.About);
  SelectPriority(item.Priority);
  elements_.Option(item.Weekly ? kWeekly : kDated).setChecked(true);
  for (int day = 0; day < 7; ++day) DayBox(day).setChecked(item.Weekly && item.DayFlags[day]);
  AgendaShowDateTime();
  AgendaModeSwitch();
}

AgendaItem AgendaEditor::Item() const {
  AgendaItem item = item_;
  item.About = TextOf(elements_.Memo());
  item.Weekly = IsWeekly();
  for (int day = 0; day < 7; ++day) item.DayFlags[day] = DayBox(day).isChecked();
  return item;
}

void AgendaEditor::SelectPriority(int priority) {
  item_.Priority = PriorityButton(priority) ? priority : 0;
  for (int each = 0; each <= kHighestPriority; ++each) {
    if (auto* button = PriorityButton(each)) button->SetRestingPicture(each == item_.Priority ? "a" : "");
  }
}

void AgendaEditor::Spin(Spinner spinner, int step) {
  SpinAgendaTime(item_, spinner, step);
  AgendaShowDateTime();
}

bool AgendaEditor::IsWeekly() const { return elements_.Option(kWeekly).isChecked(); }

QAbstractButton& AgendaEditor::DayBox(int day) const { return elements_.Option(kMonday + day); }

framework::SkinButton* AgendaEditor::PriorityButton(int priority) const {
  return elements_.RoleButton("B" + QString::number(priority));
}

void AgendaEditor::AgendaShowDateTime() {
  const auto date_part = [this](const QString& text) { return IsWeekly() ? "--" : text; };
  const std::pair<const char*, QString> captions[] = {
      {"SHOUR", item_.From.toString("HH")},
      {"SMIN", item_.From.toString("mm")},
      {"EHOUR", item_.To.toString("HH")},
      {"EMIN", item_.To.toString("mm")},
      {"DAY", date_part(item_.From.toString("dd"))},
      {"MONTH", date_part(QLocale().standaloneMonthName(item_.From.date().month()).toUpper())},
      {"YEAR", date_part(item_.From.toString("yyyy"))},
  };
  for (const auto& [role, text] : captions) framework::ShowLabelText(elements_.Label(role), text);
}

void AgendaEditor::AgendaModeSwitch() {
  for (int day = 0; day < 7; ++day) DayBox(day).setEnabled(IsWeekly());
  for (const char* kind : {"BA", "BB", "BC", "BD", "BE", "BF"}) {
    if (QWidget* button = elements_.RoleButton(kind)) button->setEnabled(!IsWeekly());
  }
}

}  // namespace tavlo
