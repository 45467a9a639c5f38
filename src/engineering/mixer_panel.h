// The mixer panel: a volume bar, a picture and a mute button for each line, from the skin's [VOLUME] section.
#pragma once

#include "engineering/columns.h"
#include "framework/main_window.h"
#include "platform/audio/mixer.h"

namespace engineering {

class MixerPanel : public QObject {
 public:
  // The mixer has opened. Its lines take the slots in their order, and keep them.
  MixerPanel(framework::MainWindow& window, platform::Mixer& mixer);

 private:
  using Picture = std::unique_ptr<framework::SkinPicture>;
  struct Slot {
    platform::LineKind kind;
    Picture imgVol;
    Picture imgLbl;
    Picture imgMute;
  };

  QPixmap PictureNamedBy(const QString& key) const;
  void AddSlot(int number, platform::LineKind kind);
  void ShowLevels();
  void DragVolume(const Slot& slot, int y);
  bool eventFilter(QObject* watched, QEvent* event) override;

  framework::MainWindow& window_;
  platform::Mixer& mixer_;
  std::array<QPixmap, 22> imgMeter_;
  std::vector<Slot> slots_;
};

QStringList SoundCardText(const platform::Mixer& mixer, Columns columns);

}  // namespace engineering
