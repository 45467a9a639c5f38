// The controls that hold one agenda item: About, dated or weekly, the weekdays, the times and the priority.
#pragma once

#include "tavlo/main/screen_elements.h"
#include "tavlo/records/agenda_record.h"

namespace tavlo {

class AgendaEditor {
 public:
  explicit AgendaEditor(ScreenElements& elements) : elements_(elements) {}

  // Each time the screen has been built.
  void Connect();

  void AgendaEditItem(const records::AgendaItem& item);
  records::AgendaItem Item() const;

  // A priority that has no button counts as none.
  void SelectPriority(int priority);
  void Spin(records::Spinner spinner, int step);

 private:
  bool IsWeekly() const;
  QAbstractButton& DayBox(int day) const;
  framework::SkinButton* PriorityButton(int priority) const;
  void AgendaShowDateTime();
  void AgendaModeSwitch();

  ScreenElements& elements_;
  records::AgendaItem item_;  // the times and the priority; the controls hold the rest
};

}  // namespace tavlo
