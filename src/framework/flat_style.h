// How the toolkit's own controls are drawn: flat, and in the colours of their palette, so that they suit any skin.
#pragma once

#include <QLineEdit>
#include <QProxyStyle>

namespace framework {

class FlatStyle : public QProxyStyle {
 public:
  FlatStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
  // The signs of message boxes are drawn, not taken from pictures, so that they are sharp at any scale.
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* result) const override;
};

// Where the keyboard is on a button: a light line inside a dark one, so that it shows on any picture. The light line
// runs along the fourth pixel from the edge.
void DrawKeyboardFocus(QPainter& painter, const QRect& button);

// Shows every typed character as `shown`.
void SetPasswordChar(QLineEdit& box, QChar shown);

}  // namespace framework
