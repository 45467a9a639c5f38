// The agenda: the present or the past items by day, beside the editor for one of them.
#pragma once

#include "tavlo/main/agenda_editor.h"
#include "tavlo/main/editor_screen.h"
#include "tavlo/records/agenda_views.h"

namespace tavlo {

class AgendaScreen : public EditorScreen {
 public:
  explicit AgendaScreen(ScreenHost& host);

  ListRows OverviewRows() override;
  void Enter() override;

 protected:
  bool Save() override;
  void ForgetRecord() override { open_entry_.reset(); }

 private:
  enum class View { Present, Past };

  void AddSpinner(const QString& word, records::Spinner spinner);
  void Open(const std::optional<records::AgendaEntry>& entry);
  void NewAgendaItem();
  void ChangeView(View view);
  void AgendaShowList();
  void DeleteOpenAgendaItem();
  void Reload();
  void PrintOpenAgendaItem();
  void PrintShownAgenda();
  QString AgendaTitle() const;
  // The items under their days. A day's row is a copy of `day`, with the date added to its text.
  ListRows RowsOf(const records::Occurrences& occurrences, const ListRow& day, records::AboutText about);

  records::AgendaStore store_;
  AgendaEditor editor_;
  View view_ = View::Present;
  std::optional<records::AgendaEntry> open_entry_;
};

}  // namespace tavlo
