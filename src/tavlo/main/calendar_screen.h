// The yearly calendar: a month's page, whose text box d holds the note of day d, beside the list of all notes. A note
// has no Save: it is stored when its box is left, and before anything else happens.
#pragma once

#include "tavlo/main/mode_screen.h"
#include "tavlo/records/calendar_store.h"

namespace tavlo {

class CalendarScreen : public ModeScreen {
 public:
  explicit CalendarScreen(ScreenHost& host);

  ListRows OverviewRows() override;
  void Enter() override;
  bool BeforeCommand() override { return MayDropText(); }
  bool MayDropText() override;
  void RescueText() override { StoreChangedNotes(); }

 private:
  void PlaceMonthPicture();
  platform::Path MonthPicture(int month, const QString& extension) const;
  void CalendarShowMonth(int month);
  void CalendarLoadList();
  void OpenDay(int month, int day);
  // False after a failure has been shown; the boxes then keep their text.
  bool StoreChangedNotes();
  void PrintCalendarMonths(int first, int last);

  records::CalendarStore store_;
  QPointer<framework::SkinPicture> picMonth_;
  int month_ = 1;
  records::CalendarStore::Notes stored_;  // what the day boxes held when they were filled or last stored
  bool storing_ = false;
};

}  // namespace tavlo
