#include "tavlo/mail/screens/attachment_list.h"

#include <gtest/gtest.h>

#include "support/support.h"

namespace tavlo {
namespace {

QString Shown(const AttachmentList& list, int row, int role = Qt::DisplayRole) {
  return list.model()->index(row, 0).data(role).toString();
}

TEST(AttachmentList, RemovesWhatIsSelectedAndTakesNoNameForMarkup) {
  AttachmentList list(nullptr);
  list.SetItems({{"old", "old"}});
  list.SetItems({{"a.txt", "/home/a.txt"}, {"<b>b</b>", "<b>b</b>"}});
  list.Add("c", "/home/c");
  ASSERT_EQ(list.model()->rowCount(), 3);
  for (const int row : {2, 0}) list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select);
  EXPECT_EQ(list.SelectedRows(), (std::vector{0, 2}));
  list.Remove(list.SelectedRows());
  ASSERT_EQ(list.model()->rowCount(), 1);
  EXPECT_EQ(Shown(list, 0), "<b>b</b>");
  EXPECT_EQ(Shown(list, 0, Qt::ToolTipRole), "<qt><nobr>&lt;b&gt;b&lt;/b&gt;</nobr></qt>");
  EXPECT_EQ(Shown(list, 0, Qt::AccessibleDescriptionRole), "<b>b</b>");
  EXPECT_GT(list.model()->index(0, 0).data(Qt::SizeHintRole).toSize().width(),
            list.fontMetrics().horizontalAdvance("<b>b</b>"));
}

}  // namespace
}  // namespace tavlo
