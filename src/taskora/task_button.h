// A button with round corners that stands for one window: its icon and a caption. What a press does is up to the
// container.
#pragma once

#include <QWidget>

#include "platform/desktop/window_list.h"
#include "taskora/saved_properties.h"

namespace taskora {

// Null when the window has none.
QImage GetWindowIcon(platform::WindowId window);
int GetTextWidth(const QWidget& device, const QString& text);
int GetTextHeight(const QWidget& device, const QString& text);

class ctlTaskButton : public QWidget {
  Q_OBJECT

 public:
  // The container's name for the control is its first caption.
  explicit ctlTaskButton(const QString& display_name, QWidget* parent = nullptr);

  // While it is true the button stays lit.
  bool Value() const { return value_; }
  void SetValue(bool value);
  platform::WindowId Task() const { return task_; }
  void SetTask(platform::WindowId window);
  const QString& Caption() const { return caption_; }
  // An empty text is refused.
  void SetCaption(const QString& caption);
  const QFont& Font() const { return font(); }
  void SetFont(const QFont& font) { setFont(font); }
  QPaintDevice* hdc() { return this; }
  WId hwnd() const { return winId(); }

  // A new colour shows at the next redraw.
  QColor TextColor;
  QColor TextHoverColor;
  QColor BackColor;
  QColor BackHoverColor;

  void ReadProperties(const SavedProperties& saved);
  SavedProperties WriteProperties() const;

  // The caption as it is drawn.
  QString ShownText() const;

 Q_SIGNALS:
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF at);
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override { TrackHover(false); }
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  SavedProperties Defaults() const;
  void TrackHover(bool inside);

  QString display_name_;
  QString caption_;
  platform::WindowId task_ = 0;
  bool value_ = false;
  bool hover_ = false;
};

}  // namespace taskora
