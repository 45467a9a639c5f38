#include "tavlo/mail/screens/message_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace tavlo {
namespace {

enum Column { kMark = 0, kFrom = 2, kSubject = 4, kDate = 6, kTo = 8, kColumns };

constexpr int kMarkWidth = 10;
constexpr int kSpacerWidth = 5;
constexpr QColor kUnread(76, 194, 176);

// The column is too narrow for the usual margins, which would turn the star into an ellipsis.
class MarkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideNone;
    option->rect.adjust(0, 0, kSpacerWidth, 0);
  }
};

QString CellText(const mail::Summary& message, int column) {
  switch (column) {
    case kMark: return message.attachments > 0 ? "*" : " ";
    case kFrom: return mail::AddressDisplayName(message.from);
    case kSubject: return message.subject;
    case kDate: return message.date;
    case kTo: return mail::AddressDisplayName(message.to);
    default: return {};
  }
}

}  // namespace

MessageList::MessageList(QWidget* form) : QTableView(form) {
  setModel(&model_);
  setItemDelegateForColumn(kMark, new MarkDelegate(this));
  setSelectionBehavior(SelectRows);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(24);
  QHeaderView& captions = *horizontalHeader();
  captions.setMinimumSectionSize(1);
  captions.setSectionResizeMode(QHeaderView::Fixed);
  captions.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  captions.setSectionsClickable(false);
  captions.setHighlightSections(false);
}

void MessageList::SetMessages(std::vector<mail::Summary> messages) {
  model_.Replace(std::move(messages));
  scrollToTop();
}

void MessageList::MarkRead(mail::MessageId id) {
  const auto message = std::ranges::find(model_.messages, id, &mail::Summary::id);
  if (message != model_.messages.end()) message->read = true;
  viewport()->update();
}

std::vector<mail::MessageId> MessageList::SelectedMessages() const {
  std::map<int, mail::MessageId> by_row;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) by_row[row] = model_.messages[row].id;
  }
  std::vector<mail::MessageId> ids;
  for (const auto& [row, id] : by_row) ids.push_back(id);
  return ids;
}

void MessageList::Remove(const std::vector<mail::MessageId>& ids) {
  const QSet<mail::MessageId> gone(ids.begin(), ids.end());
  std::vector<mail::Summary> rest = model_.messages;
  std::erase_if(rest, [&](const mail::Summary& message) { return gone.contains(message.id); });
  const int position = verticalScrollBar()->value();
  model_.Replace(std::move(rest));
  verticalScrollBar()->setValue(position);
}

void MessageList::resizeEvent(QResizeEvent* event) {
  const int text_width = (viewport()->width() - kMarkWidth - 4 * kSpacerWidth) / 4;
  for (int column = 0; column < kColumns; ++column) {
    setColumnWidth(column, column == kMark ? kMarkWidth : column % 2 ? kSpacerWidth : text_width);
  }
  QTableView::resizeEvent(event);
}

void MessageList::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (indexAt(event->pos()).isValid()) ChooseCurrent();
}

void MessageList::keyPressEvent(QKeyEvent* event) {
  const int before = currentIndex().row();
  QTableView::keyPressEvent(event);
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter || currentIndex().row() != before) ChooseCurrent();
}

void MessageList::ChooseCurrent() {
  if (selectionModel()->isSelected(currentIndex())) Q_EMIT Chosen(model_.messages[currentIndex().row()].id);
}

int MessageList::Model::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(messages.size());
}

int MessageList::Model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant MessageList::Model::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= std::ssize(messages)) return {};
  const mail::Summary& message = messages[index.row()];
  if (role == Qt::DisplayRole) return CellText(message, index.column());
  return role == Qt::ForegroundRole && !message.read ? QVariant(kUnread) : QVariant();
}

QVariant MessageList::Model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return CellText({.subject = "Subject", .from = "From", .date = "Date", .to = "To"}, section);
}

void MessageList::Model::Replace(std::vector<mail::Summary> replacement) {
  beginResetModel();
  messages = std::move(replacement);
  endResetModel();
}

}  // namespace tavlo
