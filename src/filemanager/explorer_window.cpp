#include "filemanager/explorer_window.h"

#include <QLineEdit>
#include <QListWidget>

#include "filemanager/deletion.h"
#include "filemanager/file_chooser.h"
#include "filemanager/item_order.h"
#include "filemanager/property_sheet.h"
#include "framework/label_text.h"
#include "framework/messages.h"
#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "platform/launch/command_line.h"

namespace filemanager {

using namespace framework;
using platform::IsFolder;
using platform::ShellFolder;

namespace {

Result<void> PlaceView(QWidget& view, const LayoutEntry& entry) {
  TRY(Layout::PlaceControl(view, entry, kControlPlacement, field::look::kColours));
  for (auto* list : view.findChildren<QAbstractItemView*>(Qt::FindDirectChildrenOnly)) {
    list->setAccessibleName(entry.Name());
  }
  return {};
}

// What lies in the menus and quick launch was put there to be run; anything else asks before it runs a program.
platform::Caution CautionOf(QWidget* parent, const platform::Registry& registry) {
  std::vector<Path> launchers = {registry.Folder(ShellFolder::StartMenu), registry.QuickLaunchFolder()};
  for (const Path& data : platform::XdgDataFolders()) launchers.push_back(data / "applications");
  const auto ask = [parent](const platform::Doubt& doubt) {
    // A trailing blank or a look-alike of a dot makes a program's name pass for a picture's.
    const QString name = platform::Unmistakable(QString::fromStdString(doubt.file.filename().native()));
    // What Run starts, as it was found.
    const QString command =
        platform::ShownCommand(doubt.command) +
        (doubt.start ? "\n\nProgram: " + platform::Unmistakable(platform::PathText(doubt.start->program)) +
                           "\nFolder: " + platform::Unmistakable(platform::PathText(doubt.start->folder))
                     : QString());
    const bool written_out = (name + command).contains("<U+");
    const QString legend =
        written_out ? "Each <U+…> stands for a character that looks like another or cannot be seen.\n\n" : "";
    const QString question = QString("\"%1\" runs a program:\n\n%2\n\n%3Run it?").arg(name, command, legend);
    QStringList answers = {"Run", "Show as Text", "Cancel"};
    if (!doubt.readable) answers.removeAt(1);
    const QString answer = answers[AskChoice(parent, question, answers, QMessageBox::Warning)];
    if (answer == "Run") return platform::Answer::Run;
    return answer == "Cancel" ? platform::Answer::Cancel : platform::Answer::ShowAsText;
  };
  return {std::move(launchers), ask};
}

// Nothing goes to a wastebasket, so the question says that the delete is for good, as mail's final one does.
bool MayDeleteForGood(QWidget* parent, const QString& question, const std::vector<Path>& paths) {
  return !paths.empty() &&
         AskBeforeDestroying(parent, question + " for good? They cannot be brought back.",
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) == QMessageBox::Yes;
}

// A box names a file as the list shows it.
Result<void> AsShown(Result<void> result) {
  if (result) return result;
  return Error{ShownMessage(result.Failure().message), result.Failure().code};
}

QString FailureText(FileOperation operation) {
  if (operation == FileOperation::Shortcut) return "The shortcut was not made.";
  return operation == FileOperation::Copy ? "Nothing was copied." : "Nothing was moved.";
}

}  // namespace

frmMain::frmMain(Suite& suite) : MainWindow(suite), icons_(suite.ThemeFile("Explorer\\noicon.ico")) {
  AddKinds(PlacingKinds());
  AddKinds({
      {"S", [this](const LayoutEntry& entry) { return TheLayout().AddControl<QLabel>(entry); }},
      {"L", [this](const LayoutEntry& entry) { return TheLayout().AddControl<QListWidget>(entry); }},
      {"T", [this](const LayoutEntry& entry) { return TheLayout().AddControl<QLineEdit>(entry); }},
  });
  AddCommands({
      {"DIRUP", [this] { FolderUp(); }},
      {"QUICK", [this] { GoToQuickLaunch(); }},
      {"PROGRAMS", [this] { GoToSpecialFolder(ShellFolder::StartMenu); }},
      {"DESKTOP", [this] { ListFolder({}); }},
      {"FAVORITES", [this] { GoToSpecialFolder(ShellFolder::Favorites); }},
      {"HISTORY", [this] { GoToSpecialFolder(ShellFolder::Recent); }},
      {"CARGOCLEAR", [this] { ClearCargoBay(); }},
      {"CARGOEMPTY", [this] { EmptyCargoBay(); }},
      {"MAKEDIR", [this] { MakeFolder(); }},
  });
  for (QWidget* unplaced : std::initializer_list<QWidget*>{&lblDirInfo_, &files_, &cargo_view_}) unplaced->hide();
  cargo_view_.SetMode(ViewMode::LargeIcons);

  const auto open = [this](const Path& path) { RunExclusively([&] { OpenItem(path); }); };
  const auto rename = [this](const Path& folder, const Item& item, const QString& text) {
    RunExclusively([&] {
      Succeeded(this, AsShown(RenameItem(folder, item, text.toStdString())), "The name stays as it was.");
      RefreshFolder();
      ShowCargoBay();
    });
  };
  connect(&files_, &FileView::ItemOpened, this, open, Qt::QueuedConnection);
  connect(&files_.Model(), &ItemModel::RenameAsked, this, rename, Qt::QueuedConnection);
}

void frmMain::AfterLayout() {
  picBar_.Place();
  ListFolder({});
  files_.Active().setFocus();
}

Layout::Kinds frmMain::PlacingKinds() {
  return {
      {"FI", [this](const LayoutEntry& entry) { return Layout::PlaceControl(lblDirInfo_, entry); }},
      {"FV", [this](const LayoutEntry& entry) { return PlaceView(files_, entry); }},
      {"CV", [this](const LayoutEntry& entry) { return PlaceView(cargo_view_, entry); }},
  };
}

ViewHandlers frmMain::FileViewHandlers() {
  const auto drag_from_cargo = [this](const QObject* source) {
    return source == &cargo_view_ && !files_.Tag().empty();
  };
  const auto drop = [this](const std::vector<Path>& paths) {
    RunExclusively([&] {
      for (const Path& path : paths) DropFileIntoFolder(path);
      RefreshFolder();
    });
  };
  const auto menu = [this](bool on_item, QPoint where) {
    if (!menus_) menus_.emplace(files_, CommandsOfMenus());
    menus_->PopUp(on_item, where);
  };
  return {[this] { return DispatchBusy(); }, drag_from_cargo, drop, menu};
}

ViewHandlers frmMain::CargoViewHandlers() {
  return {.busy = [this] { return DispatchBusy(); },
          .accepts = [this](const QObject* source) { return source != &cargo_view_; },
          .dropped = [this](const std::vector<Path>& paths) { AddToCargoBay(paths); }};
}

MenuCommands frmMain::CommandsOfMenus() {
  const auto exclusively = [this](std::function<void()> work) {
    return [this, work = std::move(work)] { RunExclusively(work); };
  };
  const auto on_item = [&](std::function<void(const Path&)> work) {
    return exclusively([this, work = std::move(work)] {
      if (const auto row = files_.CurrentRow()) work(files_.Model().TagAt(*row));
    });
  };
  return {.refresh = exclusively([this] { RefreshFolder(); }),
          .open = on_item([this](const Path& path) { OpenItem(path); }),
          .remove = exclusively([this] { DeleteSelection(); }),
          .collect = [this] { AddToCargoBay(SelectedPaths(files_.Active())); },
          .properties = on_item([this](const Path& path) { ShowProperties(this, path); })};
}

void frmMain::ListFolder(const Path& path) {
  if (Closing()) return;
  const Path documents = path.empty() ? TheSuite().Registry().Folder(ShellFolder::Personal) : Path();
  QStringList notes;
  auto listing = picBar_.Follow([&, order = files_.SortOrder()](const Progress& progress) -> Result<Listing> {
    Listing read =
        path.empty() ? MainPanel(platform::MountedVolumes(), documents) : TRY(ReadFolder(path, progress, &notes));
    SortItems(read, order);
    return read;
  });
  if (Closing()) return;
  if (listing) {
    const QString caption = listing->folder.empty() ? "Main Panel" : ShownText(listing->folder.native());
    framework::ShowLabelText(lblDirInfo_, caption, Qt::ElideLeft);
    files_.Show(listing.Take());
  } else {
    ShowMessage(this, "Error accessing disk", QMessageBox::Critical);
  }
  // Told once the list shows the file, and also where the listing failed after the tidying; the names as the list draws
  // them.
  for (QString& note : notes) note = ShownMessage(note);
  ShowNotes(this, notes);
}

void frmMain::GoToQuickLaunch() {
  const Path folder = TheSuite().Registry().QuickLaunchFolder();
  if (!Succeeded(this, AsShown(platform::MakeFolder(folder)), "There is no Quick Launch folder.")) return;
  ListFolder(folder);
}

void frmMain::FolderUp() {
  if (!files_.Tag().empty()) ListFolder(ParentOf(files_.Tag()));
}

void frmMain::MakeFolder() {
  if (files_.Tag().empty()) return ShowMessage(this, "Cannot create directory in the Main Panel window");
  const QString name = AskText(this, {"Name for new folder:", "New"});
  if (name.isEmpty()) return;
  // Joined as text, so that a name with a leading slash stays below the folder.
  const Path path = files_.Tag().native() + '/' + name.toStdString();
  if (IsFolder(path)) return ShowMessage(this, "Folder already exists");
  if (Succeeded(this, AsShown(CreateFolder(path)), "The folder was not made.")) RefreshFolder();
}

void frmMain::OpenItem(const Path& path) {
  std::error_code unknown;
  const auto type = std::filesystem::status(path, unknown).type();
  if (unknown || type == std::filesystem::file_type::directory) return ListFolder(path);
  // Whatever was handed a pipe or a device would wait on it for ever.
  if (type != std::filesystem::file_type::regular) return;
  ShowRefusal(this, AsShown(TheSuite().Opener().OpenFound(path, files_.Tag(), CautionOf(this, TheSuite().Registry()))));
}

void frmMain::AddToCargoBay(const std::vector<Path>& paths) {
  for (const Path& path : paths) cargo_.Add(path);
  ShowCargoBay();
}

void frmMain::ClearCargoBay() {
  cargo_.Clear();
  ShowCargoBay();
}

void frmMain::EmptyCargoBay() {
  const std::vector<Path> paths = cargo_.Paths();
  if (!MayDeleteForGood(this, QString("Are you sure to delete %1 item(s) from disk").arg(paths.size()), paths)) {
    return RefreshFolder();
  }
  Delete(paths);
}

void frmMain::DropFileIntoFolder(const Path& path) {
  if (Closing()) return;
  const Path folder = files_.Tag();
  const auto operation = frmFile(*this, PlacingKinds()).Ask(path, folder / path.filename());
  if (!operation) return;
  const auto done =
      picBar_.Follow([&](const Progress& progress) { return PutIntoFolder(*operation, path, folder, progress); });
  if (Closing()) return;
  if (!Succeeded(this, AsShown(done), FailureText(*operation))) return ShowCargoBay();
  cargo_.Remove({path});
  ShowCargoBay();
  // The question named the file that was taken, so the user is told where the copy went.
  if (*operation == FileOperation::Copy && done->filename() != path.filename()) {
    ShowMessage(this, QString("%1 is there already, so the copy is %2.")
                          .arg(ShownText((folder / path.filename()).native()), ShownText(done->filename().native())));
  }
}

void frmMain::DeleteSelection() {
  const std::vector<Path> paths = SelectedPaths(files_.Active());
  if (MayDeleteForGood(this, QString("Are you sure you want to delete %1 item(s)").arg(paths.size()), paths)) {
    Delete(paths);
  }
}

void frmMain::Delete(const std::vector<Path>& paths) {
  const Deletion deletion = picBar_.Follow([&](const Progress& progress) { return DeletePaths(paths, progress); });
  if (Closing()) return;
  if (!deletion.outcome) {
    const Error& failure = deletion.outcome.Failure();
    ShowMessage(this, QString::number(failure.code) + QString(10, ' ') + ShownMessage(failure.message),
                QMessageBox::NoIcon);
  }
  cargo_.Remove(deletion.gone);
  ShowCargoBay();
  // The cargo bay may have held the folder on show.
  Path folder = files_.Tag();
  while (!folder.empty() && !IsFolder(folder)) folder = ParentOf(folder);
  ListFolder(folder);
}

}  // namespace filemanager
