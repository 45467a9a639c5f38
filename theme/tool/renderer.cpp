#include "renderer.h"

#include <QBuffer>
#include <QRegularExpression>
#include <cmath>
#include <span>

#include "framework/skin_fields.h"
#include "framework/values.h"
#include "gif_writer.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"
#include "tones.h"

namespace theme {
namespace {

struct ButtonState {
  const char* letter;
  const char* fill;  // null for none
  const char* words;
};
using ButtonStates = std::array<ButtonState, 3>;

constexpr ButtonState kSelected = {"b", "#1f3f3e", "#7fdccd"};
constexpr ButtonStates kPlain = {{{"", "#2a303a", "text"}, {"a", "#24685f", "#ffffff"}, kSelected}};
constexpr ButtonStates kFlat = {{{"", nullptr, "#c3c9d4"}, {"a", "#24685f", "#ffffff"}, kSelected}};
constexpr ButtonStates kPrimary = {{{"", "accent", "frame"}, {"a", "#7fdccd", "frame"}, kSelected}};
constexpr qreal kButtonRadius = 4;
constexpr qreal kDialogRadius = 6;

void DrawTurningArc(QPainter& painter, const QRectF& ring, qreal phase) {
  painter.setPen(QPen(*ColourNamed("line"), 2));
  painter.drawEllipse(ring);
  painter.setPen(QPen(*ColourNamed("accent"), 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(ring, qRound(-phase * 16 * 360), 16 * 100);
}

// Unlike the arc, it looks at rest on whichever frame it stops.
void DrawGlobe(QPainter& painter, const QRectF& ring, qreal phase) {
  constexpr int kMeridians = 3;
  painter.setPen(QPen(*ColourNamed("accent"), 1.2));
  painter.drawEllipse(ring);
  painter.drawLine(QLineF(ring.left(), ring.center().y(), ring.right(), ring.center().y()));
  for (int meridian = 0; meridian < kMeridians; ++meridian) {
    const qreal reach = -std::cos((meridian + phase) * M_PI / kMeridians) * ring.width() / 2;
    const qreal inset = ring.width() / 2 - std::max(std::abs(reach), 0.1);
    painter.drawArc(ring.adjusted(inset, 0, -inset, 0), 16 * 90, reach < 0 ? 16 * 180 : -16 * 180);
  }
}

}  // namespace

void Renderer::LearnSizes(const platform::IniDocument& skin) {
  for (const QString& section : skin.Sections()) {
    for (const QString& entry : skin.NumberedValues(section)) {
      using namespace framework::field::entry;
      const framework::Fields fields(entry);
      const auto place = fields.Rectangle(kX);
      const bool relative = fields.Text(kWidth).endsWith('%') || fields.Text(kHeight).endsWith('%');
      if (place && !place->isEmpty() && !relative) sizes_[fields.Text(kName)].insert(place->size());
    }
  }
}

Result<void> Renderer::Render(const ArtLine& line) {
  static const QStringList kSharpened = {"button", "label", "picture", "dialog", "meter"};
  TRY(RenderAtScale(line, 1));
  const QString& verb = line.words.front();
  const QString& name = line.words.value(1);
  // Of the other formats, BMP is not compressed and GIF is animated.
  if (!kSharpened.contains(verb) || !name.endsWith(".png", Qt::CaseInsensitive)) return {};
  return RenderAtScale(line, kSharpScale);
}

Result<void> Renderer::RenderAtScale(const ArtLine& line, int scale) {
  scale_ = scale;
  const QString& verb = line.words.front();
  const QString name = line.words.value(1);
  QStringList words = line.words.mid(2);
  if (verb == "sound") return Save(name, EncodeTones(words.value(0).toDouble(), words.mid(1)));

  const QSize size = verb == "fill" ? QSize(1, 1) : TRY(TakeSize(name, words));
  if (verb == "button") return RenderButton(name, size, words, line);
  if (verb == "dialog") return RenderDialog(name, size, words.value(0), line);
  if (verb == "meter") return RenderMeter(name, size, words.value(0).toInt());
  if (verb == "spinner") return RenderSpinner(name, size, TRY(ColourNamed(words.value(0))), words.contains("globe"));
  if (verb == "label") {
    Canvas canvas(size, Qt::transparent, scale_);
    TRY(canvas.Text(canvas.Bounds(), words.value(0), words.mid(1)));
    return Save(name, canvas, line);
  }
  if (verb != "picture" && verb != "fill") return Error{"\"" + verb + "\" is not understood"};
  Canvas canvas(size, words.isEmpty() ? QColor(Qt::transparent) : TRY(ColourNamed(words.front())), scale_);
  return Save(name, canvas, line);
}

Result<QSize> Renderer::TakeSize(const QString& name, QStringList& words) const {
  static const QRegularExpression kSize(R"(^(\d+)x(\d+)$)");
  if (const auto written = kSize.match(words.value(0)); written.hasMatch()) {
    words.removeFirst();
    return QSize(written.captured(1).toInt(), written.captured(2).toInt());
  }
  const QSet<QSize> sizes = sizes_.value(name);
  if (sizes.size() != 1) return Error{QString("the skins give %1 %2 sizes").arg(name).arg(sizes.size())};
  return *sizes.begin();
}

Result<void> Renderer::RenderButton(const QString& name, QSize size, QStringList words, const ArtLine& line) {
  QStringList options = words.mid(1);
  const bool selectable = options.removeOne("selectable");
  const ButtonStates& states = options.removeOne("primary") ? kPrimary : options.removeOne("flat") ? kFlat : kPlain;
  const int inset = options.contains("left") ? 12 : 4;
  for (const ButtonState& state : std::span(states).first(selectable ? 3 : 2)) {
    Canvas canvas(size, Qt::transparent, scale_);
    if (state.fill) canvas.Box(canvas.Bounds(), *ColourNamed(state.fill), kButtonRadius);
    TRY(canvas.Text(canvas.Bounds().adjusted(inset, 0, -4, 0), words.value(0),
                    QStringList{"center", "medium", state.words} + options));
    TRY(Save(QString(name).insert(name.size() - 4, state.letter), canvas, line));
  }
  return {};
}

Result<void> Renderer::RenderDialog(const QString& name, QSize size, const QString& title, const ArtLine& line) {
  Canvas canvas(size, Qt::magenta, scale_);
  // A smoothed outline would leave a fringe of the mask colour.
  canvas.Painter().setRenderHint(QPainter::Antialiasing, false);
  canvas.Box(canvas.Bounds(), QColor(62, 70, 83), kDialogRadius);
  canvas.Box(canvas.Bounds().adjusted(1, 1, -1, -1), *ColourNamed("panel"), kDialogRadius - 1);
  canvas.Painter().setRenderHint(QPainter::Antialiasing);
  TRY(canvas.Text({24, 16, size.width() - 48, 32}, title, {"heading"}));
  return Save(name, canvas, line);
}

Result<void> Renderer::RenderSpinner(const QString& name, QSize size, const QColor& background, bool globe) {
  constexpr int kFrames = 12;
  std::vector<TimedImage> frames;
  for (int frame = 0; frame < kFrames; ++frame) {
    Canvas canvas(size, background);
    (globe ? DrawGlobe : DrawTurningArc)(canvas.Painter(), canvas.Bounds().adjusted(3, 3, -3, -3),
                                         qreal(frame) / kFrames);
    frames.push_back({canvas.Image(), 8});
  }
  return Save(name, EncodeGif(frames));
}

Result<void> Renderer::RenderMeter(const QString& name, QSize size, int levels) {
  for (int level = 0; level < levels; ++level) {
    Canvas canvas(size, Qt::transparent, scale_);
    const QRectF track(size.width() / 2 - 3, 0, 6, size.height());
    const int knob = (size.height() - 8) * (levels - 1 - level) / (levels - 1);
    canvas.Box(track, *ColourNamed("line"), 3);
    canvas.Box(track.adjusted(0, knob, 0, 0), *ColourNamed("accent"), 3);
    canvas.Box(QRectF(track.x() - 8, knob, 22, 8), *ColourNamed("text"), 3);
    TRY(Save(QString(name).insert(name.size() - 4, platform::NumberedKey(level)), canvas, {}));
  }
  return {};
}

Result<void> Renderer::Save(const QString& name, Canvas& canvas, const ArtLine& line) {
  TRY(canvas.Draw(line.drawing));
  if (name.endsWith(".gif")) return Save(name, EncodeGif({{canvas.Image(), 0}}));
  QBuffer buffer;
  if (!canvas.Image().save(&buffer, name.right(3).toLatin1().constData())) return Error{"cannot encode " + name};
  return Save(scale_ == 1 ? name : framework::SharpTwinName(name), buffer.data());
}

Result<void> Renderer::Save(const QString& name, const QByteArray& bytes) {
  const platform::Path file =
      (theme_folder_ / platform::PathFromText(QString(name).replace('\\', '/'))).lexically_normal();
  TRY(platform::MakeFolder(file.parent_path()));
  // Refusing to replace catches a hover twin that takes the name of another picture.
  return platform::SaveFile(file, bytes, {.replace = false, .sync = false});
}

}  // namespace theme
