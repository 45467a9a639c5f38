// A strip of attachments, each with a paper clip, a short text and a tool tip. The view makes a row only for what it
// shows and lays them out a batch at a time, so a message with a hundred thousand attachments opens like any other.
#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QListView>

namespace tavlo {

class AttachmentList : public QListView {
 public:
  // As many characters as an item shows of a long name.
  static constexpr int kShownLength = 12;

  struct Item {
    QString text;
    QString tool_tip;
  };

  explicit AttachmentList(QWidget* form);

  void Add(const QString& text, const QString& tool_tip);
  // In place of what it held.
  void SetItems(std::vector<Item> items);
  void Remove(const std::vector<int>& rows);
  // From the first to the last.
  std::vector<int> SelectedRows() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  class Model : public QAbstractListModel {
   public:
    explicit Model(AttachmentList& view) : view_(view) {}

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void Append(Item item);
    void Replace(std::vector<Item> items);
    void Erase(int row);

    std::vector<Item> items;

   private:
    AttachmentList& view_;
  };

  Model model_{*this};
  QIcon paper_clip_;
  // What an item adds to its text's width.
  int frame_width_ = 0;
};

}  // namespace tavlo
