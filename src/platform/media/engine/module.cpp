#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include "platform/media/media_engine.h"

namespace platform {
namespace {

// Byte by byte, so that any file name survives.
QUrl UrlOf(const Path& file) {
  return QUrl::fromEncoded("file://" + QByteArray::fromStdString(file.native()).toPercentEncoding("/"));
}

class PlayerPlayback final : public Playback {
 public:
  PlayerPlayback(const Path& file, Handlers handlers) : ended_(std::move(handlers.ended)) {
    // Without a sound server a film plays silently.
    if (!QMediaDevices::defaultAudioOutput().isNull()) player_.setAudioOutput(&speakers_.emplace());
    if (handlers.frame) {
      player_.setVideoSink(&screen_.emplace());
      QObject::connect(&*screen_, &QVideoSink::videoFrameChanged, &player_,
                       [show = std::move(handlers.frame)](const QVideoFrame& frame) {
                         if (frame.isValid()) show(frame.toImage());
                       });
    }
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_, [this] { End(); });
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_, [this](QMediaPlayer::MediaStatus status) {
      if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) End();
    });
    if (!speakers_ && !screen_) {
      End();
      return;
    }
    player_.setSource(UrlOf(file));
    player_.play();
  }

 private:
  void End() {
    if (ended_) QMetaObject::invokeMethod(&player_, std::exchange(ended_, {}), Qt::QueuedConnection);
  }

  std::function<void()> ended_;
  std::optional<QAudioOutput> speakers_;
  std::optional<QVideoSink> screen_;
  QMediaPlayer player_;
};

class LoadedEngine final : public MediaEngine {
 public:
  std::unique_ptr<Playback> Play(const Path& file, Playback::Handlers handlers) override {
    return std::make_unique<PlayerPlayback>(file, std::move(handlers));
  }
};

}  // namespace
}  // namespace platform

platform::MediaEngine* DaverizeMediaEngine() {
  static platform::LoadedEngine engine;
  return &engine;
}
