#include "science/item_editor.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

#include "framework/messages.h"

namespace science {

using namespace framework;

namespace {

// What is left beside the list, however large the main window's media area is.
constexpr QRect kPreviewRoom(5, 5, 278, 284);

// The toolkit wants the patterns once more, parted by blanks; the dialog hides that part.
QString Filter(const QString& title, const QString& patterns) {
  return QString("%1 (%2) (%3)").arg(title, patterns, QString(patterns).replace(';', ' '));
}

}  // namespace

frmAddEditItem::frmAddEditItem(ItemScreen& screen, Draft draft)
    : PlainDialog(screen, "Add/Edit Entry", {659, 498}),
      suite_(screen.TheSuite()),
      draft_(std::move(draft)),
      last_folder_(suite_.Registry().Folder(platform::ShellFolder::Personal)),
      preview_(this, screen.Player(), screen.MediaArea() ? screen.MediaArea()->Background() : Path()) {
  const QSize area = screen.MediaArea() ? screen.MediaArea()->size() : kPreviewRoom.size();
  Place(preview_, "Preview", {kPreviewRoom.topLeft(), area.boundedTo(kPreviewRoom.size())});
  Place(List1_, "Pictures and films", {288, 8, 360, 251});
  Place(Text1_, "Text", {10, 296, 638, 161});
  AddButton("Load", {288, 264, 65, 25}, [this] { LoadMedium(); })->setToolTip("Add a picture or a film");
  AddButton("Delete", {360, 264, 65, 25}, [this] { RemoveMedium(); })->setToolTip("Take this file off the list");
  AddButton("Up", {544, 264, 49, 25}, [this] { MoveMedium(-1); });
  AddButton("Down", {600, 264, 49, 25}, [this] { MoveMedium(1); });
  AddButton("Load Sound", {10, 464, 96, 25}, [this] { LoadSound(); });
  AddButton("Play Sound", {113, 464, 96, 25}, [this] { suite_.PlaySoundFile(draft_.sound); });
  AddButton("Delete", {392, 464, 81, 25}, [this] { Delete(); })->setToolTip("Delete the whole item");
  AddButton("Save", {480, 464, 81, 25}, [this] { Save(); });
  AddButton("Exit", {568, 464, 81, 25}, [this] {
    // The user has said to drop what was typed, so the question of the other ways out is not asked again.
    if (Confirmed("Are you sure to exit without saving?")) done(Rejected);
  });

  List1_.setTextElideMode(Qt::ElideLeft);
  List1_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(&List1_, &QListWidget::currentRowChanged, this, &frmAddEditItem::PreviewMedia, Qt::QueuedConnection);
  Text1_.setPlaceholderText("The item's text. Its first words name it in the list.");
  Text1_.setPlainText(draft_.text);
  Text1_.setTabChangesFocus(true);
  Text1_.setFocus();
  ListMedia(0);
  unchanged_ = Typed();
  screen.WatchTypedText(*this, {[this] { return Changed(); }, [this] { Save(); }});
}

bool frmAddEditItem::MayClose() {
  return !Changed() || MayDropTypedText(this, [this] { Save(); });
}

void frmAddEditItem::ListMedia(int selected) {
  {
    const QSignalBlocker quiet(List1_);
    List1_.clear();
    for (const Path& file : draft_.media) List1_.addItem(platform::PathText(file));
    List1_.setCurrentRow(selected);
  }
  PreviewMedia();
}

void frmAddEditItem::PreviewMedia() {
  const int row = List1_.currentRow();
  preview_.setVisible(row >= 0);
  if (row < 0) return preview_.StopFilm();
  preview_.ShowFile(Path(draft_.media[row]));
}

void frmAddEditItem::LoadMedium() {
  const QString films = "*.avi;*.mpg;*.mpeg";
  const QString pictures = "*.bmp;*.gif;*.jpg;*.jpeg;*.jpe";
  const auto file =
      ChooseFile({Filter("All", films + ';' + pictures), Filter("Movies", films), Filter("Pictures", pictures)});
  if (!file) return;
  // A typed name passes the filter, and the item would keep a file that it never shows.
  if (KindOf(*file) == MediaKind::None) {
    const auto kinds = [](const QString& patterns) { return QString(patterns).remove("*.").replace(';', ", "); };
    return ShowMessage(this,
                       QString("%1 is neither a picture (%2) nor a film (%3), so the item cannot show it.")
                           .arg(platform::PathText(file->filename()), kinds(pictures), kinds(films)),
                       QMessageBox::Warning);
  }
  draft_.media.push_back(*file);
  ListMedia(List1_.count());
}

void frmAddEditItem::RemoveMedium() {
  if (List1_.currentRow() < 0) return;
  draft_.media.erase(draft_.media.begin() + List1_.currentRow());
  ListMedia(0);
}

void frmAddEditItem::MoveMedium(int step) {
  const int from = List1_.currentRow();
  const int to = from + step;
  if (from < 0 || to < 0 || to >= List1_.count()) return;
  std::swap(draft_.media[from], draft_.media[to]);
  ListMedia(to);
}

void frmAddEditItem::LoadSound() {
  const auto file = ChooseFile({Filter("All wave files", "*.wav")});
  if (!file) return;
  draft_.sound = *file;
  suite_.PlaySoundFile(draft_.sound);
}

Draft frmAddEditItem::Typed() const {
  // The raw text keeps no-break spaces.
  Draft draft = draft_;
  draft.text =
      Text1_.document()->toRawText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
  return draft;
}

void frmAddEditItem::Save() {
  const Draft draft = Typed();
  if (Succeeded(this, Work([&] { return SaveItem(draft); }), "The item could not be saved.")) accept();
}

void frmAddEditItem::Delete() {
  if (AskBeforeDestroying(this, "Are you sure you want to Delete this item?", QMessageBox::Ok | QMessageBox::Cancel) !=
      QMessageBox::Ok)
    return;
  if (Succeeded(this, DeleteItem(draft_.text_file), "The item could not be deleted.")) accept();
}

bool frmAddEditItem::Confirmed(const QString& question) {
  return AskQuestion(this, question, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<Path> frmAddEditItem::ChooseFile(const QStringList& filters) {
  QFileDialog dialog(this, "Open", platform::PathText(last_folder_));
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  // At the editor's own size, and with the toolkit's first column widths, a file's size, type and date are cut.
  dialog.resize(QSize(880, 560).boundedTo(screen()->availableGeometry().size() - QSize(32, 64)));
  if (auto* files = dialog.findChild<QTreeView*>("treeView")) {
    files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  if (dialog.exec() != Accepted) return std::nullopt;
  const Path file = platform::PathFromText(dialog.selectedFiles().value(0));
  last_folder_ = file.parent_path();
  return file;
}

}  // namespace science
