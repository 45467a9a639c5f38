#include "tavlo/mail/screens/attachment_list.h"

#include <QPainter>
#include <QPainterPath>

namespace tavlo {
namespace {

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

AttachmentList::AttachmentList(QWidget* form) : QListWidget(form) {
  setFlow(LeftToRight);
  setWrapping(true);
  setSelectionMode(ExtendedSelection);
  setIconSize({16, 16});
}

void AttachmentList::Add(const QString& text, const QString& tool_tip) {
  auto* item = new QListWidgetItem(PaperClip(palette().color(QPalette::Text)), text, this);
  // A tool tip guesses at markup, and a sender chooses the name.
  item->setToolTip("<qt><nobr>" + tool_tip.toHtmlEscaped() + "</nobr></qt>");
  item->setData(Qt::AccessibleDescriptionRole, tool_tip);
  item->setSizeHint({sizeHintForIndex(indexFromItem(item)).width() + 12, std::min(contentsRect().height(), 30)});
}

std::vector<int> AttachmentList::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < count(); ++row) {
    if (item(row)->isSelected()) rows.push_back(row);
  }
  return rows;
}

}  // namespace tavlo
