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

QString CellText(const mail::MessageRows& messages, qsizetype row, int column) {
  using Rows = mail::MessageRows;
  switch (column) {
    case kMark: return messages.Attachments(row) > 0 ? "*" : " ";
    case kFrom: return mail::AddressDisplayName(messages.Text(row, Rows::kFrom));
    case kSubject: return messages.Text(row, Rows::kSubject);
    case kDate: return messages.Text(row, Rows::kDate);
    case kTo: return mail::AddressDisplayName(messages.Text(row, Rows::kTo));
    default: return {};
  }
}

QString CaptionText(int column) {
  switch (column) {
    case kFrom: return "From";
    case kSubject: return "Subject";
    case kDate: return "Date";
    case kTo: return "To";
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

void MessageList::SetMessages(mail::MessageRows messages) {
  model_.Replace(std::move(messages));
  scrollToTop();
}

void MessageList::MarkRead(mail::MessageId id) {
  model_.messages.MarkRead(id);
  viewport()->update();
}

std::vector<mail::MessageId> MessageList::SelectedMessages() const {
  std::map<int, mail::MessageId> by_row;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) by_row[row] = model_.messages.Id(row);
  }
  std::vector<mail::MessageId> ids;
  for (const auto& [row, id] : by_row) ids.push_back(id);
  return ids;
}

void MessageList::Remove(const std::vector<mail::MessageId>& ids) {
  mail::MessageRows rest = model_.messages;
  rest.Remove(QSet<mail::MessageId>(ids.begin(), ids.end()));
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
  if (selectionModel()->isSelected(currentIndex())) Q_EMIT Chosen(model_.messages.Id(currentIndex().row()));
}

int MessageList::Model::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(messages.size());
}

int MessageList::Model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant MessageList::Model::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= messages.size()) return {};
  if (role == Qt::DisplayRole) return CellText(messages, index.row(), index.column());
  return role == Qt::ForegroundRole && !messages.IsRead(index.row()) ? QVariant(kUnread) : QVariant();
}

QVariant MessageList::Model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return CaptionText(section);
}

void MessageList::Model::Replace(mail::MessageRows replacement) {
  beginResetModel();
  messages = std::move(replacement);
  endResetModel();
}

}  // namespace tavlo
