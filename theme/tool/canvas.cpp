#include "canvas.h"

#include "framework/values.h"

namespace theme {
namespace {

QImage Filled(QSize size, const QColor& colour) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(colour);
  return image;
}

QPolygonF PointsOf(const QStringList& words) {
  QPolygonF points;
  for (const QString& word : words)
    points << QPointF(word.section(',', 0, 0).toDouble(), word.section(',', 1).toDouble());
  return points;
}

}  // namespace

Result<QColor> ColourNamed(const QString& name) {
  static const QHash<QString, QColor> kColours = {
      {"frame", {13, 15, 19}}, {"window", {20, 23, 28}},  {"panel", {28, 32, 39}},    {"field", {15, 17, 21}},
      {"line", {46, 52, 62}},  {"text", {228, 231, 236}}, {"muted", {143, 151, 165}}, {"accent", {76, 194, 176}},
  };
  const QColor colour = name.startsWith('#') ? QColor(name) : kColours.value(name);
  if (!colour.isValid()) return Error{"\"" + name + "\" is not understood"};
  return colour;
}

Canvas::Canvas(QSize size, const QColor& background, int scale)
    : size_(size), image_(Filled(size * scale, background)), painter_(&image_) {
  painter_.scale(scale, scale);
  painter_.setRenderHint(QPainter::Antialiasing);
}

void Canvas::Box(const QRectF& rect, const QColor& colour, qreal radius) {
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(colour);
  painter_.drawRoundedRect(rect, radius, radius);
}

Result<void> Canvas::Text(const QRect& rect, QString words, const QStringList& options) {
  static const QHash<QString, std::pair<int, QFont::Weight>> kSizes = {
      {"normal", {13, QFont::Normal}},    {"medium", {13, QFont::Medium}},  {"small", {12, QFont::Normal}},
      {"heading", {15, QFont::DemiBold}}, {"title", {20, QFont::DemiBold}}, {"display", {44, QFont::Light}},
  };
  static const QHash<QString, int> kAlignments = {
      {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};
  auto size = kSizes["normal"];
  int across = Qt::AlignLeft;
  int flow = Qt::AlignVCenter;
  QColor colour = *ColourNamed("text");
  for (const QString& option : options) {
    if (kSizes.contains(option)) {
      size = kSizes[option];
    } else if (kAlignments.contains(option)) {
      across = kAlignments[option];
    } else if (option == "wrap") {
      flow = Qt::TextWordWrap;
    } else {
      colour = TRY(ColourNamed(option));
    }
  }
  QFont font("Inter");
  font.setPixelSize(size.first);
  font.setWeight(size.second);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  painter_.setFont(font);
  painter_.setPen(colour);
  QRect needed;
  painter_.drawText(rect, across | flow, words.replace("\\n", "\n"), &needed);
  if (needed.width() <= rect.width() && needed.height() <= rect.height()) return {};
  return Error{QString("\"%1\" needs %2x%3").arg(words).arg(needed.width()).arg(needed.height())};
}

Result<void> Canvas::Numbers(QRect place, int first, int last, const QStringList& options) {
  for (int number = first; number <= last; ++number, place.translate(0, place.height())) {
    TRY(Text(place, QString::number(number), options));
  }
  return {};
}

Result<void> Canvas::Draw(const std::vector<ArtLine>& lines) {
  for (const ArtLine& line : lines) {
    if (const auto drawn = Draw(line.words); !drawn) return Error{line.origin + ": " + drawn.Failure().message};
  }
  return {};
}

Result<void> Canvas::Draw(const QStringList& words) {
  const QString& verb = words.front();
  const auto rect = framework::Fields(words.value(1)).Rectangle();
  if (verb == "text" && rect) return Text(*rect, words.value(2), words.mid(3));
  if (verb == "numbers" && rect) return Numbers(*rect, words.value(2).toInt(), words.value(3).toInt(), words.mid(4));
  const QColor colour = TRY(ColourNamed(words.value(rect ? 2 : 1)));
  const qreal amount = words.value(rect ? 3 : 2).toDouble();
  if (verb == "box" && rect) {
    Box(*rect, colour, amount);
  } else if (verb == "ring" && rect) {
    painter_.setPen(QPen(colour, amount));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(QRectF(*rect).adjusted(amount / 2, amount / 2, -amount / 2, -amount / 2));
  } else if (verb == "line") {
    painter_.setPen(QPen(colour, amount, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.drawPolyline(PointsOf(words.mid(3)));
  } else if (verb == "shape") {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(colour);
    painter_.drawPolygon(PointsOf(words.mid(2)));
  } else {
    return Error{"\"" + verb + "\" is not understood"};
  }
  return {};
}

}  // namespace theme
