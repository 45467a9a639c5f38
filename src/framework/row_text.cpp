#include "framework/row_text.h"

#include <QApplication>
#include <QPainter>

namespace framework {

QStaticText RowTexts::Shown(const QString& text, const QFont& font, int width, Qt::TextElideMode elide) {
  const Key key{text, font.key(), width, elide};
  if (const QStaticText* found = shown_.object(key)) return *found;
  const auto laid = [&](const QString& shown) {
    QStaticText prepared(shown);
    prepared.setTextFormat(Qt::PlainText);
    prepared.prepare(QTransform(), font);
    return prepared;
  };
  QStaticText prepared = laid(text);
  if (elide != Qt::ElideNone && prepared.size().width() > width) {
    prepared = laid(QFontMetrics(font).elidedText(text, elide, width));
  }
  shown_.insert(key, new QStaticText(prepared));
  return prepared;
}

RowTextDelegate::RowTextDelegate(QObject* parent, std::shared_ptr<RowTexts> texts)
    : QStyledItemDelegate(parent), texts_(std::move(texts)) {}

void RowTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  constexpr auto kOthers =
      QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
  // A style that marks only the text of a chosen row needs the text's place, which costs its layout.
  const bool marks_text = !row.showDecorationSelected && row.state & (QStyle::State_Selected | QStyle::State_HasFocus);
  if (row.features & kOthers || marks_text || row.text.contains('\n') || row.text.contains(QChar::LineSeparator)) {
    return QStyledItemDelegate::paint(painter, option, index);
  }
  const QWidget* widget = row.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  // The style draws the background and the selection. The focus frame goes over the text, round the whole row, as
  // the style would draw it there.
  const QString text = std::exchange(row.text, {});
  const bool focused = row.state & QStyle::State_HasFocus;
  row.features &= ~QStyleOptionViewItem::HasDisplay;
  row.state &= ~QStyle::State_HasFocus;
  style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
  if (!text.isEmpty()) DrawText(painter, row, text);
  if (focused) {
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(row);
    frame.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    frame.rect = row.rect;
    const auto frame_group = row.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor =
        row.palette.color(frame_group, row.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, widget);
  }
}

void RowTextDelegate::DrawText(QPainter* painter, const QStyleOptionViewItem& row, const QString& text) const {
  const QStyle* style = row.widget ? row.widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, row.widget) + 1;
  const QRect area = row.rect.adjusted(margin, 0, -margin, 0);
  const QStaticText shown = texts_->Shown(text, row.font, area.width(), row.textElideMode);
  const QRect place = QStyle::alignedRect(row.direction, row.displayAlignment, shown.size().toSize(), area);
  const QPalette::ColorGroup group = !(row.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : row.state & QStyle::State_Active   ? QPalette::Normal
                                                                          : QPalette::Inactive;
  const bool selected = row.state & QStyle::State_Selected;
  painter->save();
  painter->setFont(row.font);
  painter->setPen(row.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setClipRect(area, Qt::IntersectClip);
  painter->drawStaticText(place.topLeft(), shown);
  painter->restore();
}

}  // namespace framework
