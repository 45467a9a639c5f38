#include "tavlo/main/organiser_window.h"

#include <QCloseEvent>

#include "framework/messages.h"
#include "framework/pause.h"
#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "tavlo/mail/screens/mail_screen.h"
#include "tavlo/main/address_screen.h"
#include "tavlo/main/agenda_screen.h"
#include "tavlo/main/calendar_screen.h"
#include "tavlo/main/logbook_screen.h"
#include "tavlo/main/notes_screen.h"
#include "tavlo/main/todo_screen.h"
#include "tavlo/records/migration.h"

namespace tavlo {

using namespace framework;

frmMain::frmMain(Suite& suite) : MainWindow(suite) {
  screens_.Add<AgendaScreen>();
  screens_.Add<CalendarScreen>();
  screens_.Add<MailScreen>();
  screens_.Add<TodoScreen>();
  screens_.Add<AddressScreen>();
  screens_.Add<LogbookScreen>();
  screens_.Add<NotesScreen>();
  AddCommands({{"QUIT", [this] { QuitOrganiser(); }}});
}

void frmMain::AfterLayout() {
  SetupDataStore();
  screens_.Start();
}

void frmMain::RunCommand(const ButtonEntry& button) {
  ModeScreen* screen = screens_.CurrentScreen();
  if (!screen || screen->BeforeCommand()) MainWindow::RunCommand(button);
}

void frmMain::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!RunExclusively([this] { QuitOrganiser(); })) QuitProgram();
}

void frmMain::SetupDataStore() {
  const records::DataFolders& folders = screens_.Folders();
  QStringList notes;
  Succeeded(this, folders.Create(&notes),
            "Not every folder of the records could be made: what is saved there will fail.");
  // Told with the start's own, in its box.
  TheSuite().AddStartNotes(notes);
  if (!platform::FileExists(folders.OldStore().Resolve())) return;
  Succeeded(this, RunInBackground([&] { return records::MigrateOldStore(folders); }),
            "Not all of your old records could be moved. The rest stays in tavlo-data.ini until the next start.");
}

void frmMain::QuitOrganiser() {
  if (screens_.MayDropText()) QuitProgram();
}

}  // namespace tavlo
