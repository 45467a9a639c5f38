// The messages of a folder: a star for attachments, sender, subject, date and recipient, with a spacer between each.
#pragma once

#include <QTableView>

#include "tavlo/mail/message.h"

namespace tavlo {

class MessageList : public QTableView {
  Q_OBJECT

 public:
  explicit MessageList(QWidget* form);

  void SetMessages(mail::MessageRows messages);
  void MarkRead(mail::MessageId id);
  // From the top down.
  std::vector<mail::MessageId> SelectedMessages() const;
  // Keeps the scroll position, and leaves nothing selected.
  void Remove(const std::vector<mail::MessageId>& ids);

 Q_SIGNALS:
  // By a click or by a key.
  void Chosen(mail::MessageId id);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Model : QAbstractTableModel {
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Replace(mail::MessageRows replacement);

    mail::MessageRows messages;
  };

  void ChooseCurrent();

  Model model_;
};

}  // namespace tavlo
