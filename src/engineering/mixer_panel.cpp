#include "engineering/mixer_panel.h"

#include <QMouseEvent>

#include "framework/skin_fields.h"
#include "platform/base/log.h"

namespace engineering {

using namespace framework;
using platform::LineKind;
using platform::MixerLine;

namespace {

constexpr int kLevels = 20;
constexpr int kUnmutedPicture = 20;
constexpr int kMutedPicture = 21;
constexpr int kVolumeSteps = platform::kFullVolume + 1;

// Unlike in a layout entry, every value below 1 simply counts back from the window's width or height.
QRect PlaceInWindow(const QRect& written, QSize window) {
  const auto counted = [](int value, int whole) { return value < 1 ? whole + value : value; };
  return {counted(written.x(), window.width()), counted(written.y(), window.height()),
          counted(written.width(), window.width()), counted(written.height(), window.height())};
}

}  // namespace

MixerPanel::MixerPanel(MainWindow& window, platform::Mixer& mixer) : window_(window), mixer_(mixer) {
  for (size_t index = 0; index < imgMeter_.size(); ++index)
    imgMeter_[index] = PictureNamedBy("Meter" + platform::NumberedKey(index));
  int number = 0;
  for (const MixerLine& line : mixer_.Lines()) AddSlot(number++, line.kind);
  ShowLevels();
  connect(&mixer_, &platform::Mixer::Changed, this, &MixerPanel::ShowLevels);
}

QPixmap MixerPanel::PictureNamedBy(const QString& key) const {
  const auto picture = LoadScreenPicture(window_.TheSuite().ThemeFile(window_.TheSkin().Text("VOLUME", key)));
  if (!picture) platform::Warn("[VOLUME] " + key + " skipped: " + picture.Failure().message);
  return picture.ValueOr({});
}

void MixerPanel::AddSlot(int number, LineKind kind) {
  const QString digit = QString::number(number);
  const Fields places(window_.TheSkin().Text("VOLUME", "volume" + digit));
  using namespace field::mixer_line;
  if (places.Count() < kCount) return;
  const auto placed = [&](int first, const QString& name) {
    auto picture = std::make_unique<SkinPicture>(&window_);
    picture->setGeometry(PlaceInWindow(*places.Rectangle(first), window_.size()));
    picture->setAccessibleName(name + digit);
    picture->SetClickable(true);
    picture->show();
    return picture;
  };
  const Slot& slot =
      slots_.emplace_back(Slot{kind, placed(kLevel, "volume"), placed(kLabel, "label"), placed(kMute, "mute")});
  slot.imgLbl->SetPicture(PictureNamedBy("label" + QString::number(static_cast<int>(kind))));
  slot.imgVol->installEventFilter(this);
  connect(slot.imgMute.get(), &SkinPicture::Clicked, this, [this, kind] { mixer_.ToggleMixerMute(kind); });
}

// A line that cannot be read just now keeps the pictures it has.
void MixerPanel::ShowLevels() {
  for (const MixerLine& line : mixer_.Lines()) {
    const auto slot = std::ranges::find(slots_, line.kind, &Slot::kind);
    if (slot == slots_.end()) continue;
    slot->imgVol->SetPicture(imgMeter_[line.volume * kLevels / kVolumeSteps]);
    slot->imgMute->SetPicture(imgMeter_[line.muted.value_or(false) ? kMutedPicture : kUnmutedPicture]);
  }
}

void MixerPanel::DragVolume(const Slot& slot, int y) {
  constexpr int kTop = kLevels - 1;
  const int height = slot.imgVol->height();
  if (y < 0 || y > height) return;
  const int level = kTop * (height - y) / height;
  mixer_.SetMixerVolume(slot.kind, level * kVolumeSteps / kTop);
}

bool MixerPanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  for (const Slot& slot : slots_) {
    if (slot.imgVol.get() == watched && (mouse->buttons() | mouse->button()) == Qt::LeftButton)
      DragVolume(slot, mouse->pos().y());
  }
  return false;
}

QStringList SoundCardText(const platform::Mixer& mixer, Columns columns) {
  QStringList lines;
  const auto add = [&](const char* label, const QVariant& value) { lines += columns.Line(label, value.toString()); };
  for (const MixerLine& line : mixer.Lines()) {
    if (lines.isEmpty()) {
      add("SoundCard", mixer.Product());
      add("Driver Version", mixer.DriverVersion());
    }
    lines += " ";
    add("AudioDevice:", line.name);
    add("Channels:", line.channels);
    add("Connections:", line.connections);
    add("Controls:", line.muted ? 2 : 1);
    add("Shortname:", line.short_name);
  }
  return lines;
}

}  // namespace engineering
