#include "tavlo/mail/screens/attachment_list.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavlo {
namespace {

constexpr int kBatch = 500;
constexpr int kMargin = 12;

QIcon PaperClip(const QColor& colour) {
  QPainterPath wire({25, 9});
  wire.arcTo(9, 14, 16, 16, 0, -180);
  wire.arcTo(9, 2, 11, 11, 180, -180);
  wire.arcTo(14, 18, 6, 6, 0, -180);
  wire.lineTo(14, 9);
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(wire, QPen(colour, 2.2));
  return picture;
}

}  // namespace

int AttachmentList::Model::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(items.size());
}

QVariant AttachmentList::Model::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= std::ssize(items)) return {};
  const Item& item = items[index.row()];
  switch (role) {
    case Qt::DisplayRole: return item.text;
    case Qt::DecorationRole: return view_.paper_clip_;
    // A tool tip guesses at markup, and a sender chooses the name.
    case Qt::ToolTipRole: return "<qt><nobr>" + item.tool_tip.toHtmlEscaped() + "</nobr></qt>";
    case Qt::AccessibleDescriptionRole: return item.tool_tip;
    case Qt::SizeHintRole:
      return QSize(view_.fontMetrics().horizontalAdvance(item.text) + view_.frame_width_,
                   std::min(view_.contentsRect().height(), 30));
    default: return {};
  }
}

AttachmentList::AttachmentList(QWidget* form) : QListView(form) {
  setFlow(LeftToRight);
  setWrapping(true);
  setSelectionMode(ExtendedSelection);
  setIconSize({16, 16});
  setLayoutMode(Batched);
  setBatchSize(kBatch);
  setModel(&model_);
  changeEvent(nullptr);
}

void AttachmentList::changeEvent(QEvent* event) {
  if (event) QListView::changeEvent(event);
  if (event && event->type() != QEvent::PaletteChange && event->type() != QEvent::FontChange) return;
  paper_clip_ = PaperClip(palette().color(QPalette::Text));
  // The delegate's own width of an item, less that of its text.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.text = "x";
  option.icon = paper_clip_;
  option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
  option.decorationSize = iconSize();
  const int natural = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, {}, this).width();
  frame_width_ = natural - fontMetrics().horizontalAdvance(option.text) + kMargin;
}

void AttachmentList::Model::Append(Item item) {
  const int row = static_cast<int>(items.size());
  beginInsertRows({}, row, row);
  items.push_back(std::move(item));
  endInsertRows();
}

void AttachmentList::Model::Replace(std::vector<Item> replacement) {
  beginResetModel();
  items = std::move(replacement);
  endResetModel();
}

void AttachmentList::Model::Erase(int row) {
  beginRemoveRows({}, row, row);
  items.erase(items.begin() + row);
  endRemoveRows();
}

void AttachmentList::Add(const QString& text, const QString& tool_tip) { model_.Append({text, tool_tip}); }

void AttachmentList::SetItems(std::vector<Item> items) { model_.Replace(std::move(items)); }

void AttachmentList::Remove(const std::vector<int>& rows) {
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) model_.Erase(*row);
}

std::vector<int> AttachmentList::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.push_back(index.row());
  std::ranges::sort(rows);
  return rows;
}

}  // namespace tavlo
