// Makes the file that a line of an art file describes.
#pragma once

#include <QSet>

#include "canvas.h"
#include "platform/files/ini_document.h"

namespace theme {

class Renderer {
 public:
  explicit Renderer(platform::Path theme_folder) : theme_folder_(std::move(theme_folder)) {}

  // Pictures without a size of their own take the one that a skin's entries give them.
  void LearnSizes(const platform::IniDocument& skin);
  // Pictures are also made at twice the size, for screens that magnify.
  Result<void> Render(const ArtLine& line);

 private:
  static constexpr int kSharpScale = 2;

  Result<void> RenderAtScale(const ArtLine& line, int scale);
  Result<QSize> TakeSize(const QString& name, QStringList& words) const;
  Result<void> RenderButton(const QString& name, QSize size, QStringList words, const ArtLine& line);
  Result<void> RenderDialog(const QString& name, QSize size, const QString& title, const ArtLine& line);
  Result<void> RenderMeter(const QString& name, QSize size, int levels);
  Result<void> RenderSpinner(const QString& name, QSize size, const QColor& background, bool globe);
  Result<void> Save(const QString& name, Canvas& canvas, const ArtLine& line);
  Result<void> Save(const QString& name, const QByteArray& bytes);

  platform::Path theme_folder_;
  QHash<QString, QSet<QSize>> sizes_;
  int scale_ = 1;
};

}  // namespace theme
