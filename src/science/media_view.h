// The media area: shows a picture, plays a film, or shows the theme's media background.
#pragma once

#include "framework/picture.h"
#include "science/media_player.h"

namespace science {

class MediaView : public framework::SkinPicture {
 public:
  MediaView(QWidget* form, MediaPlayer& player, Path background);

  const Path& Background() const { return background_; }

  // False when the background stands in, because the file is no picture or film or cannot be loaded.
  bool ShowFile(const Path& file);
  void ShowBackground();
  // The film goes back to its first frame.
  void StopFilm();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Film {
    QImage first_frame;
    QImage frame;
    std::unique_ptr<platform::Playback> playback;
  };

  bool ShowPicture(const Path& file);
  void PlayFilm(const Path& file);

  MediaPlayer& player_;
  Path background_;
  std::optional<Film> film_;
};

}  // namespace science
