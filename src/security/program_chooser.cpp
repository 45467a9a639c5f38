#include "security/program_chooser.h"

#include "platform/files/file_io.h"
#include "security/chosen_command.h"

namespace security {

using framework::Skin;
using framework::Suite;
using platform::Path;
using platform::PathText;

frmSelect::frmSelect(Suite& suite, QWidget* parent, const QString& command)
    : SkinDialog(suite, parent, Skin(suite.ThemeFolder(), "Security"),
                 {Suite::TitleOf("Select"), "SELECT", {480, 400}}) {
  AddCommands({{"OK", [this] { accept(); }}});
  const std::tuple<QWidget*, const char*, QRect> controls[] = {
      {&Drive1_, "Drivelist", {16, 16, 220, 28}}, {&Dir1_, "Dirlist", {16, 52, 220, 216}},
      {&File1_, "Filelist", {244, 16, 220, 252}}, {&txtSel_, "InputBox", {16, 276, 448, 28}},
      {&txtSel2_, "ArgBox", {16, 312, 448, 28}},
  };
  for (const auto& [control, key, designed] : controls) {
    if (!PlaceByKey(*control, key)) control->setGeometry(designed);
  }
  File1_.setUniformItemSizes(true);
  for (const auto& drive : drives_) Drive1_.addItem(PathText(drive.mount_point));

  const auto [program, arguments] = ChosenCommand::Split(command);
  txtSel_.setText(program);
  txtSel2_.setText(arguments);
  txtSel_.setFocus();
  const Path path = platform::PathFromText(program);
  if (path.is_absolute() && ShowFolder(path.parent_path())) {
    File1_.setCurrentItem(File1_.findItems(PathText(path.filename()), Qt::MatchExactly).value(0));
  } else if (!ShowFolder(suite.ProgramDir().Resolve())) {
    ShowFolder("/");
  }

  connect(&Drive1_, &QComboBox::activated, this, [this](int drive) {
    if (!ShowFolder(drives_[drive].mount_point)) ShowDrive();
  });
  connect(&Dir1_, &QListWidget::activated, this,
          [this](const QModelIndex& row) { ShowFolder(folder_rows_[row.row()]); });
  // Not the current row: a list takes its first row for that as soon as it gets the keyboard.
  connect(&File1_, &QListWidget::itemSelectionChanged, this, [this] {
    if (const QListWidgetItem* file = File1_.selectedItems().value(0)) ChooseFile(file->text());
  });
  connect(&File1_, &QListWidget::itemClicked, this, [this](const QListWidgetItem* file) { ChooseFile(file->text()); });
}

QString frmSelect::InputText() const {
  return result() == Accepted ? ChosenCommand{txtSel_.text(), txtSel2_.text()}.Joined() : QString();
}

bool frmSelect::ShowFolder(Path folder) {
  const auto entries = platform::ListFolder(folder);
  if (!entries) return false;
  folder_ = std::move(folder);
  folder_rows_.clear();
  Dir1_.clear();
  const QSignalBlocker unchosen(File1_);
  File1_.clear();

  // The way down to the folder, then the folders in it.
  Path way;
  for (const Path& name : folder_) AddFolderRow(way /= name, Dir1_.count());
  const int depth = Dir1_.count();
  for (const auto& entry : *entries) entry.is_folder ? AddFolderRow(entry.path, depth) : File1_.addItem(entry.name);
  Dir1_.setCurrentRow(depth - 1);
  ShowDrive();
  return true;
}

void frmSelect::ShowDrive() {
  // Drives are in order of path, so the last that holds the folder is the innermost.
  for (int drive = 0; drive < std::ssize(drives_); ++drive) {
    const Path& mount_point = drives_[drive].mount_point;
    if (std::ranges::mismatch(mount_point, folder_).in1 == mount_point.end()) Drive1_.setCurrentIndex(drive);
  }
}

void frmSelect::AddFolderRow(const Path& path, int depth) {
  folder_rows_.push_back(path);
  Dir1_.addItem(QString(3 * depth, ' ') + PathText(path.has_filename() ? path.filename() : path));
}

void frmSelect::ChooseFile(const QString& name) { txtSel_.setText(PathText(folder_ / platform::PathFromText(name))); }

}  // namespace security
