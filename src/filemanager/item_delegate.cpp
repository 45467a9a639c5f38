#include "filemanager/item_delegate.h"

#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>

namespace filemanager {
namespace {

constexpr int kLargeIcon = 32;
constexpr int kInset = 4;
constexpr int kLargeCellWidth = 96;
constexpr int kSmallCellWidth = 176;
constexpr int kListCellWidth = 240;
constexpr int kLabelTop = kLargeIcon + 2 * kInset;

// The style would cut a long name without blanks short on its first line.
QString OnTwoLines(const QString& text, const QFont& font, int width) {
  QTextOption wrapping;
  wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QTextLayout layout(text, font);
  layout.setTextOption(wrapping);
  layout.beginLayout();
  QTextLine first = layout.createLine();
  first.setLineWidth(width);
  layout.endLayout();
  int split = first.textLength();
  if (split == text.size()) return text;
  // A lone bracket on the second line would look lost.
  constexpr int kShortestRest = 5;
  while (split > 1 && !text[split - 1].isSpace() && text.size() - split < kShortestRest) {
    split = layout.previousCursorPosition(split);
  }
  return text.left(split).trimmed() + '\n' + QFontMetrics(font).elidedText(text.mid(split), Qt::ElideMiddle, width);
}

}  // namespace

int ItemDelegate::UsedWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return mode_ == ViewMode::LargeIcons ? kLargeCellWidth : QStyledItemDelegate::sizeHint(option, index).width();
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const int line = option.fontMetrics.height();
  if (mode_ == ViewMode::LargeIcons) return {kLargeCellWidth, kLabelTop + 2 * line + kInset};
  return {mode_ == ViewMode::SmallIcons ? kSmallCellWidth : kListCellWidth, line + kInset};
}

void ItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  item.state.setFlag(QStyle::State_HasFocus, false);
  if (mode_ != ViewMode::LargeIcons) return QStyledItemDelegate::paint(painter, item, index);

  initStyleOption(&item, index);
  const bool selected = item.state & QStyle::State_Selected;
  const QRect label = item.rect.adjusted(1, kLabelTop, -1, 0);
  painter->save();
  if (selected) painter->fillRect(item.rect, item.palette.highlight());
  item.icon.paint(painter, item.rect.x(), item.rect.y() + kInset, item.rect.width(), kLargeIcon);
  painter->setFont(item.font);
  painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(label, Qt::AlignHCenter | Qt::AlignTop, OnTwoLines(item.text, item.font, label.width()));
  painter->restore();
}

void ItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  static_cast<QLineEdit*>(editor)->setFrame(true);
  if (mode_ != ViewMode::LargeIcons) return QStyledItemDelegate::updateEditorGeometry(editor, option, index);
  editor->setGeometry(option.rect.adjusted(-kInset, kLabelTop, kInset, 0));
}

void ItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  // A name that is not UTF-8 does not survive the editor, so an untouched one must not be written back.
  const auto* box = static_cast<QLineEdit*>(editor);
  if (box->isModified() && box->text() != index.data(Qt::EditRole)) model->setData(index, box->text());
}

}  // namespace filemanager
