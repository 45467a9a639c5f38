// A strip of attachments, each with a paper clip, a short text and a tool tip.
#pragma once

#include <QListWidget>

namespace tavlo {

class AttachmentList : public QListWidget {
 public:
  // As many characters as an item shows of a long name.
  static constexpr int kShownLength = 12;

  explicit AttachmentList(QWidget* form);

  void Add(const QString& text, const QString& tool_tip);
  // From the first to the last.
  std::vector<int> SelectedRows() const;
};

}  // namespace tavlo
