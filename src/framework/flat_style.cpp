#include "framework/flat_style.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>

#include "framework/look.h"

namespace framework {
namespace {

constexpr auto kPasswordChar = "passwordChar";
constexpr int kScrollBarWidth = 12;
constexpr int kShortestHandle = 28;
constexpr int kTextInset = 4;
// A button's text keeps clear of the focus line, which runs 3.5 pixels inside its edge.
constexpr int kButtonTextInset = 8;

QColor Shade(const QStyleOption& option, qreal share) {
  return Blend(option.palette.color(QPalette::Base), option.palette.color(QPalette::Text), share);
}

// A message box's sign: a mark in a ring, drawn at whatever size and pixel density the box asks for.
class SignIcon : public QIconEngine {
 public:
  SignIcon(QChar mark, bool solid, const QPalette& palette)
      : mark_(mark),
        solid_(solid),
        ring_(palette.color(QPalette::Highlight).lighter(180)),
        ink_(palette.color(QPalette::Text)),
        base_(palette.color(QPalette::Base)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const qreal side = std::min(rect.width(), rect.height());
    const qreal thickness = side / 12;
    QRectF ring(0, 0, side - thickness, side - thickness);
    ring.moveCenter(QRectF(rect).center());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ring_, thickness));
    painter->setBrush(solid_ ? QBrush(ring_) : Qt::NoBrush);
    painter->drawEllipse(ring);
    QFont font = QApplication::font();
    font.setPixelSize(qRound(side * 0.55));
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(solid_ ? base_ : ink_);
    painter->drawText(ring, Qt::AlignCenter, mark_);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap drawn(size);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    paint(&painter, drawn.rect(), mode, state);
    return drawn;
  }

  QIconEngine* clone() const override { return new SignIcon(*this); }

 private:
  QChar mark_;
  bool solid_;
  QColor ring_;
  QColor ink_;
  QColor base_;
};

void DrawField(QPainter& painter, const QStyleOption& option, bool filled) {
  if (filled) painter.fillRect(option.rect, option.palette.base());
  const bool focused = option.state & QStyle::State_HasFocus;
  painter.save();
  painter.setPen(focused ? option.palette.color(QPalette::Highlight).lighter(130) : Shade(option, 0.14));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
  painter.restore();
}

void DrawPill(QPainter& painter, const QRectF& rect, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawRoundedRect(rect, 3, 3);
  painter.restore();
}

void DrawMark(QPainter& painter, const QStyleOption& option, bool round) {
  const QRectF rect = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool on = option.state & QStyle::State_On;
  const qreal radius = round ? rect.width() / 2 : 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Shade(option, 0.5));
  painter.setBrush(on ? option.palette.highlight() : option.palette.base());
  painter.drawRoundedRect(rect, radius, radius);
  painter.setPen(QPen(option.palette.highlightedText(), round ? 6 : 1.8, Qt::SolidLine, Qt::RoundCap));
  const QPointF centre = rect.center();
  if (on && round) painter.drawPoint(centre);
  if (on && !round) painter.drawPolyline(QPolygonF({{-3.5, 0}, {-1, 2.5}, {3.5, -3}}).translated(centre));
  painter.restore();
}

// There are no arrow buttons: the handle runs the whole length.
QRect ScrollBarPart(const QStyleOptionSlider& bar, QStyle::SubControl part) {
  const bool across = bar.orientation == Qt::Horizontal;
  const int length = across ? bar.rect.width() : bar.rect.height();
  const qint64 range = qint64{bar.maximum} - bar.minimum + bar.pageStep;
  const int share = range > 0 ? static_cast<int>(qint64{length} * bar.pageStep / range) : length;
  const int handle = std::min(std::max(share, kShortestHandle), length);
  const int start =
      QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - handle, bar.upsideDown);
  const auto stretch = [&](int from, int size) {
    return across ? QRect(from, 0, size, bar.rect.height()) : QRect(0, from, bar.rect.width(), size);
  };
  switch (part) {
    case QStyle::SC_ScrollBarGroove: return stretch(0, length);
    case QStyle::SC_ScrollBarSlider: return stretch(start, handle);
    case QStyle::SC_ScrollBarSubPage: return stretch(0, start);
    case QStyle::SC_ScrollBarAddPage: return stretch(start + handle, length - start - handle);
    default: return {};
  }
}

}  // namespace

FlatStyle::FlatStyle() : QProxyStyle("fusion") {}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  switch (element) {
    case PE_Frame:
    case PE_FrameMenu:
    case PE_FrameLineEdit: return DrawField(*painter, *option, false);
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: return DrawMark(*painter, *option, false);
    case PE_IndicatorRadioButton: return DrawMark(*painter, *option, true);
    case PE_PanelScrollAreaCorner: return painter->fillRect(option->rect, option->palette.base());
    case PE_PanelButtonCommand: {
      const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
      const bool main = button && button->features & QStyleOptionButton::DefaultButton && option->state & State_Enabled;
      const QColor colour = main ? option->palette.color(QPalette::Highlight) : Shade(*option, 0.14);
      DrawPill(*painter, option->rect, colour.lighter(option->state & (State_MouseOver | State_On) ? 125 : 100));
      if (button && option->state & State_HasFocus) DrawKeyboardFocus(*painter, option->rect);
      return;
    }
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  if (element != CE_HeaderSection && element != CE_HeaderEmptyArea) {
    return QProxyStyle::drawControl(element, option, painter, widget);
  }
  const QRect& rect = option->rect;
  painter->fillRect(rect, Shade(*option, 0.06));
  if (element == CE_HeaderSection)
    painter->fillRect(rect.right(), rect.y() + 4, 1, rect.height() - 8, Shade(*option, 0.18));
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
  if (control == CC_ScrollBar) {
    painter->fillRect(option->rect, option->palette.base());
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar || bar->minimum == bar->maximum) return;
    const QRect handle = ScrollBarPart(*bar, SC_ScrollBarSlider).adjusted(3, 3, -3, -3);
    DrawPill(*painter, handle, Shade(*option, option->state & (State_MouseOver | State_Sunken) ? 0.45 : 0.25));
  } else if (control == CC_ComboBox) {
    DrawField(*painter, *option, true);
    QStyleOptionComplex arrow = *option;
    arrow.rect = subControlRect(control, option, SC_ComboBoxArrow, widget).adjusted(3, 0, -3, 0);
    drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
  } else {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
}

QRect FlatStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                const QWidget* widget) const {
  const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
  return bar ? ScrollBarPart(*bar, part) : QProxyStyle::subControlRect(control, option, part, widget);
}

QRect FlatStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
  const int inset = element == SE_LineEditContents ? kTextInset : 0;
  return QProxyStyle::subElementRect(element, option, widget).adjusted(inset, 0, -inset, 0);
}

QIcon FlatStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  const QPalette palette = option ? option->palette : widget ? widget->palette() : QApplication::palette();
  switch (icon) {
    case SP_MessageBoxInformation: return QIcon(new SignIcon(u'i', false, palette));
    case SP_MessageBoxQuestion: return QIcon(new SignIcon(u'?', false, palette));
    case SP_MessageBoxWarning: return QIcon(new SignIcon(u'!', false, palette));
    case SP_MessageBoxCritical: return QIcon(new SignIcon(u'!', true, palette));
    default: return QProxyStyle::standardIcon(icon, option, widget);
  }
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const {
  const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
  switch (type) {
    case CT_ItemViewItem:
    case CT_LineEdit: return size + QSize(2 * kTextInset, 6);
    case CT_PushButton: return size + QSize(2 * kButtonTextInset, 6);
    default: return size;
  }
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (metric == PM_MenuPanelWidth) return 1;
  return metric == PM_ScrollBarExtent ? kScrollBarWidth : QProxyStyle::pixelMetric(metric, option, widget);
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* result) const {
  if (hint == SH_LineEdit_PasswordCharacter && widget && widget->property(kPasswordChar).isValid()) {
    return widget->property(kPasswordChar).toInt();
  }
  switch (hint) {
    case SH_DialogButtonLayout: return QDialogButtonBox::GnomeLayout;
    case SH_LineEdit_PasswordCharacter: return u'•';
    case SH_ComboBox_Popup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    case SH_ItemView_ActivateItemOnSingleClick:
    case SH_LineEdit_PasswordMaskDelay: return 0;
    default: return QProxyStyle::styleHint(hint, option, widget, result);
  }
}

void DrawKeyboardFocus(QPainter& painter, const QRect& button) {
  constexpr qreal kInset = 3.5;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  const QRectF line = QRectF(button).adjusted(kInset, kInset, -kInset, -kInset);
  painter.setPen(QPen(QColor(15, 17, 21), 3));
  painter.drawRoundedRect(line, 2, 2);
  painter.setPen(QPen(QColor(240, 242, 245), 1));
  painter.drawRoundedRect(line, 2, 2);
  painter.restore();
}

void SetPasswordChar(QLineEdit& box, QChar shown) {
  box.setEchoMode(QLineEdit::Password);
  box.setProperty(kPasswordChar, int{shown.unicode()});
  // The box asks its style for the character only when the style changes.
  QEvent changed(QEvent::StyleChange);
  QApplication::sendEvent(&box, &changed);
}

}  // namespace framework
