#include "taskora/task_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace taskora {

namespace {

constexpr int kIconWidth = 16;
constexpr int kIconLeft = 2;
constexpr int kTextLeft = 25;
constexpr int kTextMargin = 20;
constexpr int kShortCaption = 25;
constexpr qreal kCornerRadius = 5;

// Halves go to the even neighbour.
int Centred(int length, int whole) { return static_cast<int>(std::nearbyint((whole - length) * 0.5)); }

}  // namespace

QImage GetWindowIcon(platform::WindowId window) {
  return window ? platform::WindowList().Icon(window, kIconWidth) : QImage();
}

int GetTextWidth(const QWidget& device, const QString& text) { return device.fontMetrics().horizontalAdvance(text); }

int GetTextHeight(const QWidget& device, const QString& text) {
  return device.fontMetrics().size(Qt::TextSingleLine, text).height();
}

ctlTaskButton::ctlTaskButton(const QString& display_name, QWidget* parent)
    : QWidget(parent), display_name_(display_name) {
  resize(149, 22);
  setMouseTracking(true);
  ReadProperties({});
}

void ctlTaskButton::SetValue(bool value) {
  value_ = hover_ = value;
  update();
}

void ctlTaskButton::SetTask(platform::WindowId window) {
  task_ = window;
  update();
}

void ctlTaskButton::SetCaption(const QString& caption) {
  if (caption.isEmpty() || caption == caption_) return;
  caption_ = caption;
  setAccessibleName(caption);
  update();
}

SavedProperties ctlTaskButton::Defaults() const {
  const QPalette system;
  return {
      {"Font", parentWidget() ? parentWidget()->font() : QFont()}, {"TextColor", system.color(QPalette::ButtonText)},
      {"TextHoverColor", system.color(QPalette::HighlightedText)}, {"BackColor", system.color(QPalette::Button)},
      {"BackHoverColor", system.color(QPalette::Highlight)},       {"Caption", display_name_}};
}

void ctlTaskButton::ReadProperties(const SavedProperties& saved) {
  const SavedProperties values = WithDefaults(saved, Defaults());
  SetFont(values["Font"].value<QFont>());
  TextColor = values["TextColor"].value<QColor>();
  TextHoverColor = values["TextHoverColor"].value<QColor>();
  BackColor = values["BackColor"].value<QColor>();
  BackHoverColor = values["BackHoverColor"].value<QColor>();
  caption_.clear();
  SetCaption(values["Caption"].toString());
}

SavedProperties ctlTaskButton::WriteProperties() const {
  return WithoutDefaults({{"Font", Font()},
                          {"TextColor", TextColor},
                          {"TextHoverColor", TextHoverColor},
                          {"BackColor", BackColor},
                          {"BackHoverColor", BackHoverColor},
                          {"Caption", caption_}},
                         Defaults());
}

QString ctlTaskButton::ShownText() const {
  return GetTextWidth(*this, caption_) <= width() - kTextMargin ? caption_ : caption_.left(kShortCaption) + " ...";
}

void ctlTaskButton::paintEvent(QPaintEvent*) {
  const bool lit = value_ || hover_;
  QPainter painter(this);
  painter.fillRect(rect(), lit ? BackHoverColor : BackColor);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(kIconLeft, Centred(kIconWidth, height()), kIconWidth, kIconWidth), GetWindowIcon(task_));
  painter.setPen(lit ? TextHoverColor : TextColor);
  painter.drawText(kTextLeft, Centred(GetTextHeight(*this, "S"), height()) + fontMetrics().ascent(), ShownText());
}

void ctlTaskButton::resizeEvent(QResizeEvent*) {
  QPainterPath outline;
  outline.addRoundedRect(rect(), kCornerRadius, kCornerRadius);
  setMask(outline.toFillPolygon().toPolygon());
}

void ctlTaskButton::mouseMoveEvent(QMouseEvent* event) {
  TrackHover(rect().adjusted(0, 0, 1, 1).contains(event->pos()));
}

void ctlTaskButton::mousePressEvent(QMouseEvent* event) {
  Q_EMIT MouseDown(event->button(), event->modifiers(), event->position());
}

void ctlTaskButton::mouseReleaseEvent(QMouseEvent* event) {
  Q_EMIT MouseUp(event->button(), event->modifiers(), event->position());
}

void ctlTaskButton::TrackHover(bool inside) {
  if (!value_ && inside != std::exchange(hover_, inside)) update();
}

}  // namespace taskora
