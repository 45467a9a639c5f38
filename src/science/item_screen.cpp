#include "science/item_screen.h"

#include "framework/messages.h"
#include "framework/pause.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/files/file_changes.h"
#include "platform/files/held_folder.h"
#include "science/item_changes.h"

namespace science {

using namespace framework;

namespace {

// Moves `index` and gives the file there; nothing for an empty list.
Path Step(const Paths& files, int& index, int step) {
  if (files.empty()) return {};
  const int count = static_cast<int>(files.size());
  index = (index + step + count) % count;
  return files[index];
}

// "# " tells that there are more.
QString Caption(const Paths& files, const Path& file) { return (files.size() > 1 ? "# " : "") + FileName(file); }

}  // namespace

std::optional<QString> LoadedCategory(const QString& command) {
  if (!command.startsWith("LOAD", Qt::CaseInsensitive)) return std::nullopt;
  return command.mid(4);
}

ItemScreen::ItemScreen(Suite& suite, ProgramOptions options) : MainWindow(suite, std::move(options)) {
  AddKinds({
      {"S",
       [this](const LayoutEntry& entry) {
         return PlaceNext(entry, {&media_name_, &sound_name_});
       }},
      {"L", [this](const LayoutEntry& entry) { return PlaceNext(entry, {&lstBox_}); }},
      {"T", [this](const LayoutEntry& entry) { return PlaceNext(entry, {&txtBox_}); }},
      {"I", [this](const LayoutEntry& entry) { return PlaceSearchBox(entry); }},
      {"PB", [this](const LayoutEntry& entry) { return PlaceMediaArea(entry); }},
      {"B", [this](const LayoutEntry& entry) { return PlaceButton(entry); }},
  });
  for (QWidget* control : OwnControls()) control->hide();
  txtBox_.setReadOnly(true);
}

Result<Path> ItemScreen::CategoryFolder(const QString& category) const {
  TRY(CheckCategoryName(category));
  return (TheSuite().ProgramDir() / "database" / category).Resolve();
}

void ItemScreen::AfterLayout() {
  const Path database = (TheSuite().ProgramDir() / "database").Resolve();
  std::vector<Result<platform::HeldFolder>> held;
  held.push_back(platform::HeldFolder::Open(database.parent_path(), {database.filename()}, platform::Missing::Made));
  // Every category here has a plain name: PlaceButton left out the others.
  for (const QString& category : categories_)
    held.push_back(HoldCategory(*CategoryFolder(category), platform::Missing::Made));
  QStringList notes;
  for (const auto& folder : held) {
    platform::WarnOnFailure(folder);
    // A link stays a way to read, and each write into it says why it is refused.
    if (!folder && folder.Failure().code != ELOOP && !folder_failure_) folder_failure_ = folder.Failure();
    if (folder) notes += platform::TidyFolder(folder->Through());
  }
  // Where exports go unless the user names another folder: a killed one leaves its unfinished archive there, hidden.
  notes += platform::TidyFolder(TheSuite().Registry().Folder(platform::ShellFolder::Personal));
  // Told with the start's own, in its box.
  TheSuite().AddStartNotes(notes);
}

void ItemScreen::BeforeQuit() {
  StopPlaying();
  for (QWidget* control : OwnControls()) control->hide();
}

Result<void> ItemScreen::ListCategory(const QString& category) {
  const Path folder = TRY(CategoryFolder(category));
  QStringList notes;
  auto index = RunInBackground([&folder, &notes] { return LoadCategoryIndex(folder, &notes); });
  lstBox_.SetIndex(index.ValueOr({}));
  framework::ShowNotes(this, notes);
  if (!index) return index.Failure();
  return {};
}

void ItemScreen::ShowItem(const Path& text_file) {
  item_ = ReadItem(text_file);
  media_index_ = sound_index_ = 0;
  txtBox_.setPlainText(item_.text);
  ShowItemMedia(0);
  PlayItemSound(0);
}

void ItemScreen::ShowSelectedItem() {
  if (const std::optional<Path> selected = lstBox_.Selected()) ShowItem(*selected);
}

void ItemScreen::ShowNoItem() {
  item_ = {.sounds = std::move(item_.sounds)};
  txtBox_.clear();
  ShowItemMedia(0);
}

void ItemScreen::ClearItem() {
  item_.sounds.clear();
  sound_name_.clear();
  ShowNoItem();
}

void ItemScreen::ShowItemMedia(int step) {
  const Path file = Step(item_.media, media_index_, step);
  const bool shown = media_area_ && media_area_->ShowFile(file);
  media_name_.setText(shown ? Caption(item_.media, file) : QString());
}

void ItemScreen::PlayItemSound(int step) {
  const Path file = Step(item_.sounds, sound_index_, step);
  const bool playable = !platform::ReadFileStart(file, 1).ValueOr({}).isEmpty();
  sound_name_.setText(playable ? Caption(item_.sounds, file) : QString());
  if (playable) player_.PlaySound(file);
}

void ItemScreen::StopPlaying() {
  player_.StopSounds();
  if (media_area_) media_area_->StopFilm();
}

template <typename Control>
Result<void> ItemScreen::PlaceNext(const LayoutEntry& entry, std::initializer_list<Control*> wanted) {
  const auto next = std::ranges::find_if(wanted, &QWidget::isHidden);
  if (next == wanted.end()) return TheLayout().AddControl<Control>(entry);
  return Layout::PlaceControl(**next, entry);
}

Result<void> ItemScreen::PlaceSearchBox(const LayoutEntry& entry) {
  TRY(Layout::PlaceControl(txtSearch_, entry));
  Look{Qt::red}.ApplyTo(picMeter1_);
  // Shown only while a search runs: at rest a red line under the box would tell of nothing.
  picMeter1_.setGeometry(txtSearch_.x(), txtSearch_.y() + txtSearch_.height() + 2, txtSearch_.width(), 4);
  return {};
}

Result<void> ItemScreen::PlaceMediaArea(const LayoutEntry& entry) {
  const QRect place = TRY(entry.Place(kPicturePlacement));
  media_area_ = new MediaView(this, player_, TheSuite().ThemeFile(entry.Name()));
  media_area_->setGeometry(place);
  media_area_->setAccessibleName(entry.Name());
  media_area_->ShowBackground();
  TheLayout().Adopt(media_area_);
  return {};
}

Result<void> ItemScreen::PlaceButton(const LayoutEntry& entry) {
  SkinButton* button = TRY(TheLayout().AddButton(entry, {.percent_position = true, .smallest_size = 0}));
  const auto category = LoadedCategory(button->Command());
  if (!category || platform::EqualsIgnoringCase(*category, u"NULL")) return {};
  if (const Result<void> plain = CheckCategoryName(*category); !plain) {
    platform::WarnOnFailure(plain);
    refused_categories_.push_back(plain.Failure());
    return {};
  }
  categories_ << *category;
  category_buttons_.emplace_back(button);
  return {};
}

std::array<QWidget*, 6> ItemScreen::OwnControls() {
  return {&txtSearch_, &picMeter1_, &lstBox_, &txtBox_, &media_name_, &sound_name_};
}

}  // namespace science
