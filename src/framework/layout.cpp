#include "framework/layout.h"

#include "framework/pause.h"
#include "platform/base/log.h"
#include "platform/files/file_io.h"

namespace framework {
namespace {

// The file's value from the reads of the section being laid, or else read now and kept there.
template <typename Value, typename Read>
Result<Value> ReadOnce(std::map<platform::Path, Result<Value>>* reads, const platform::Path& file, const Read& read) {
  if (!reads) return read(file);
  if (const auto found = reads->find(file); found != reads->end()) return found->second;
  return reads->emplace(file, read(file)).first->second;
}

void Freeze(QWidget* element) {
  if (auto* button = qobject_cast<SkinButton*>(element)) button->SetFrozen(true);
  if (auto* animation = qobject_cast<SkinAnimation*>(element)) animation->SetRunning(false);
}

}  // namespace

Layout::Layout(QWidget& form, Suite& suite, const LayoutOptions& options)
    : form_(form), suite_(suite), options_(options) {
  AddKinds({
      {"P", [this](const LayoutEntry& entry) { return AddPicture(entry); }},
      {"B", [this](const LayoutEntry& entry) { return AddButton(entry); }},
      {"A", [this](const LayoutEntry& entry) { return AddAnimation(entry); }},
  });
  if (!options_.busy_animation) return;
  kinds_["AB"] = [this](const LayoutEntry& entry) -> Result<void> {
    busy_animation_ = TRY(AddAnimation(entry));
    return {};
  };
}

void Layout::AddKinds(const Kinds& kinds) {
  for (const auto& [name, kind] : kinds) kinds_[name] = kind;
}

void Layout::LoadLayout(const Skin& skin, const QString& section, Pacing pacing, std::optional<QSize> area) {
  ++revision_;
  sections_.emplace_back();
  // A kind may lay a section of its own meanwhile, which shares the reads.
  const bool outermost = !reads_;
  if (outermost) reads_.emplace();
  int number = 0;
  for (const QString& value : skin.Entries(section)) {
    Build({section, ++number, Fields(value), area.value_or(form_.size())}, skin.SkinName());
    if (pacing.Animated) pacing.Animated = Pause(pacing.AnimDelay);
  }
  if (outermost) reads_.reset();
  // Each element that is shown asks to be painted in an event of its own. Were those events left to the event loop,
  // they would come after the form's pending paint, and the whole section would be painted twice.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

void Layout::ClearSection(Pacing pacing) {
  if (sections_.empty()) return;
  ++revision_;
  const Section section = sections_.back();
  for (QWidget* element : section) framework::Freeze(element);
  for (auto element = section.rbegin(); element != section.rend(); ++element) {
    if (!*element) continue;
    if (pacing.Animated) pacing.Animated = Pause(pacing.AnimDelay * RemovalPauses(**element));
    delete element->data();
  }
  sections_.pop_back();
}

void Layout::ClearLayout(Pacing pacing) {
  Freeze();
  while (!sections_.empty()) ClearSection(pacing);
}

void Layout::Freeze() {
  for (QWidget* element : Elements<QWidget>()) framework::Freeze(element);
}

Result<SkinPicture*> Layout::AddPicture(const LayoutEntry& entry) {
  return AddPicture(entry, TRY(ThemePicture(entry.Name())));
}

Result<SkinPicture*> Layout::AddPicture(const LayoutEntry& entry, QPixmap picture) {
  const QRect place = TRY(entry.Place(options_.pictures));
  auto* element = new SkinPicture(&form_);
  element->SetPicture(std::move(picture));
  element->setGeometry(place);
  element->setAccessibleName(entry.Name());
  Adopt(element);
  return element;
}

Result<SkinButton*> Layout::AddButton(const LayoutEntry& entry, const Placement& placement) {
  using namespace field::button;
  const Fields& fields = entry.fields;
  if (fields.Count() < kCount) return Error{"too few fields"};
  const QRect place = TRY(entry.Place(placement));
  QPixmap picture = TRY(ThemePicture(entry.Name()));
  auto* button = new SkinButton(&form_, suite_,
                                {entry.section, entry.number, entry.Name(), fields.Text(kHoverSound),
                                 fields.Text(kClickSound), fields.Rest(kCommand)},
                                std::move(picture));
  button->setGeometry(place);
  const auto report = [this, clicked = QPointer(button)] {
    if (clicked) Q_EMIT ButtonClicked(clicked);
  };
  connect(button, &SkinButton::clicked, this, report, Qt::QueuedConnection);
  Adopt(button);
  return button;
}

Result<SkinAnimation*> Layout::AddAnimation(const LayoutEntry& entry) {
  const QRect place = TRY(entry.Place(kButtonPlacement));
  auto frames = TRY(ThemeAnimation(entry.Name()));
  auto* animation = new SkinAnimation(&form_, std::move(frames));
  animation->setGeometry(place);
  animation->setAccessibleName(entry.Name());
  animation->SetRunning(true);
  Adopt(animation);
  return animation;
}

Result<void> Layout::PlaceControl(QWidget& control, const LayoutEntry& entry, const Placement& placement,
                                  int look_fields) {
  const QRect place = TRY(entry.Place(placement));
  TRY(entry.ReadLook(look_fields)).ApplyTo(control);
  control.setGeometry(place);
  control.setAccessibleName(entry.Name());
  control.show();
  return {};
}

void Layout::Adopt(QWidget* element) {
  if (sections_.empty()) sections_.emplace_back();
  sections_.back().emplace_back(element);
  if (auto* picture = qobject_cast<SkinPicture*>(element)) picture->StackAmongPictures();
  element->show();
}

Result<QPixmap> Layout::ThemePicture(const QString& name) {
  return ReadOnce(reads_ ? &reads_->first : nullptr, suite_.ThemeFile(name), LoadScreenPicture);
}

Result<std::vector<GifFrame>> Layout::ThemeAnimation(const QString& name) {
  const auto read = [](const platform::Path& file) -> Result<std::vector<GifFrame>> {
    return DecodeGif(TRY(platform::ReadFile(file)));
  };
  return ReadOnce(reads_ ? &reads_->second : nullptr, suite_.ThemeFile(name), read);
}

void Layout::Build(const LayoutEntry& entry, const QString& skin_name) {
  const Kind kind = kinds_.value(entry.Kind());
  const Result<void> built = kind ? kind(entry) : Error{"no kind \"" + entry.Kind() + "\" here"};
  if (built) return;
  platform::Warn(QString("%1.skn [%2] %3 skipped: %4")
                     .arg(skin_name, entry.section, platform::NumberedKey(entry.number), built.Failure().message));
}

int Layout::RemovalPauses(const QWidget& element) const {
  if (!options_.pause_for_every_frame) return element.isHidden() ? 0 : 1;
  const auto* animation = qobject_cast<const SkinAnimation*>(&element);
  return animation ? static_cast<int>(animation->FrameCount()) + 2 : 1;
}

}  // namespace framework
