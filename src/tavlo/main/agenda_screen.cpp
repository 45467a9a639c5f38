#include "tavlo/main/agenda_screen.h"

#include "framework/messages.h"
#include "tavlo/main/printouts.h"

namespace tavlo {

using namespace records;
using framework::Succeeded;

AgendaScreen::AgendaScreen(ScreenHost& host)
    : EditorScreen(host, "Agenda", 0), store_(Folders().AgendaFile()), editor_(Elements()) {
  AddCommands({
      {"AGENDAPAST", [this] { ChangeView(View::Past); }},
      {"AGENDAPRESENT", [this] { ChangeView(View::Present); }},
      {"AGENDAADD", [this] { NewAgendaItem(); }},
      {"AGENDASAVE", [this] { Save(); }},
      {"AGENDADELETE", [this] { DeleteOpenAgendaItem(); }},
      {"AGENDACANCEL", [this] { Open(open_entry_); }},
      {"AGENDAPRINTLIST", [this] { PrintShownAgenda(); }},
      {"AGENDAPRINTITEM", [this] { PrintOpenAgendaItem(); }},
  });
  for (int priority = 0; priority <= kHighestPriority; ++priority) {
    AddCommands({{"AGENDAP" + QString::number(priority), [this, priority] { editor_.SelectPriority(priority); }}});
  }
  AddSpinner("MODEDAY", Spinner::Day);
  AddSpinner("MODEMONTH", Spinner::Month);
  AddSpinner("MODEYEAR", Spinner::Year);
  AddSpinner("STARTHOUR", Spinner::StartHour);
  AddSpinner("STARTMIN", Spinner::StartMinute);
  AddSpinner("ENDHOUR", Spinner::EndHour);
  AddSpinner("ENDMIN", Spinner::EndMinute);
}

ListRows AgendaScreen::OverviewRows() {
  const Occurrences week = ComingWeek(store_.AgendaLoad(), Now().date());
  const auto open_new = [this] { Open({}); };
  ListRows rows = RowsOf(week, {"  ", open_new}, AboutText::Whole);
  rows.insert(rows.begin(), OverviewHeading("textC", week.size()))->open = open_new;
  return rows;
}

void AgendaScreen::Enter() {
  editor_.Connect();
  view_ = View::Present;
  AgendaShowList();
}

bool AgendaScreen::Save() {
  const QString record = AgendaRecord(editor_.Item());
  const bool unchanged = open_entry_ && open_entry_->record == record;
  if (!unchanged &&
      !Succeeded(&Window(), store_.AgendaSave(record, open_entry_), "The appointment could not be saved."))
    return false;
  Reload();
  return true;
}

void AgendaScreen::AddSpinner(const QString& word, Spinner spinner) {
  AddCommands({
      {word + "UP", [this, spinner] { editor_.Spin(spinner, 1); }},
      {word + "DOWN", [this, spinner] { editor_.Spin(spinner, -1); }},
  });
}

void AgendaScreen::Open(const std::optional<AgendaEntry>& entry) {
  open_entry_ = entry ? store_.Find(*entry) : std::nullopt;
  editor_.AgendaEditItem(open_entry_ ? AgendaParseRecord(open_entry_->record, Now().date())
                                     : records::NewAgendaItem(Now()));
  MarkUnchanged();
  Elements().Memo().setFocus();
}

void AgendaScreen::NewAgendaItem() {
  if (MayDropText()) Open({});
}

void AgendaScreen::ChangeView(View view) {
  if (!MayDropText()) return;
  view_ = view;
  AgendaShowList();
  Elements().List().scrollToTop();
}

void AgendaScreen::AgendaShowList() {
  const auto occurrences = (view_ == View::Present ? PresentAgenda : PastAgenda)(store_.AgendaLoad(), Now().date());
  Elements().List().SetRows(RowsOf(occurrences, {.heading = true}, AboutText::FirstLine));
  Open({});
}

void AgendaScreen::DeleteOpenAgendaItem() {
  if (open_entry_ && ConfirmDelete() &&
      Succeeded(&Window(), store_.AgendaDelete(*open_entry_), "The appointment could not be deleted."))
    Reload();
}

void AgendaScreen::Reload() {
  AgendaShowList();
  Host().OverviewBuild();
}

void AgendaScreen::PrintOpenAgendaItem() {
  Print(&Window(), [this](QPrinter& printer) { return AgendaPrintItem(printer, AgendaTitle(), editor_.Item()); });
}

void AgendaScreen::PrintShownAgenda() {
  QStringList rows;
  for (const ListRow& row : Elements().List().Rows()) rows.append(row.text);
  Print(&Window(), [&](QPrinter& printer) { return AgendaPrintList(printer, AgendaTitle(), rows); });
}

QString AgendaScreen::AgendaTitle() const { return Window().TheSkin().Text("OVERVIEW", "textC"); }

ListRows AgendaScreen::RowsOf(const Occurrences& occurrences, const ListRow& day, AboutText about) {
  ListRows rows;
  QString previous;
  for (const auto& [line, entry] : occurrences) {
    if (!StartOnSameDay(line, std::exchange(previous, line))) rows.emplace_back(day).text += DayHeader(line);
    rows.push_back({ItemRow(line, about), [this, entry = entry] { Open(entry); }});
  }
  return rows;
}

}  // namespace tavlo
