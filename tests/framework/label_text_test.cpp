#include "framework/label_text.h"

#include <QTextDocument>

#include "support/support.h"

namespace framework {
namespace {

QString PlainToolTip(const QLabel& label) {
  QTextDocument document;
  document.setHtml(label.toolTip());
  return document.toPlainText();
}

TEST(LabelText, ShortensALongLineInTheMiddleAndKeepsItWholeInTheToolTipAndTheDescription) {
  QLabel label;
  label.resize(240, 24);
  const QString text = "Command: /usr/local/share/a/rather/deep/folder/of/tools/bin/<b>program</b> --last argument";
  ShowLabelText(label, text, Qt::ElideMiddle);
  EXPECT_TRUE(label.text().startsWith("Command: /usr")) << label.text().toStdString();
  EXPECT_TRUE(label.text().endsWith("argument")) << label.text().toStdString();
  EXPECT_TRUE(label.text().contains(QChar(0x2026))) << label.text().toStdString();
  EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
  EXPECT_EQ(label.accessibleDescription(), text);
  EXPECT_EQ(PlainToolTip(label), text) << "the tool tip shows markup as it stands";
}

TEST(LabelText, ATextThatFitsOrIsNotToBeShortenedHasNoToolTip) {
  QLabel label;
  label.resize(240, 48);
  const std::pair<QString, Qt::TextElideMode> cases[] = {
      {"Command: calc", Qt::ElideMiddle},
      {"Two short\nlines", Qt::ElideMiddle},
      {"A line that is far too long for this label to show whole, and it is not shortened", Qt::ElideNone},
  };
  for (const auto& [text, elide] : cases) {
    label.setToolTip("old");
    ShowLabelText(label, text, elide);
    EXPECT_EQ(label.text(), text);
    EXPECT_EQ(label.accessibleDescription(), text);
    EXPECT_EQ(label.toolTip(), QString()) << text.toStdString();
  }
}

TEST(LabelText, ShortensEachLineOnItsOwn) {
  QLabel label;
  label.resize(160, 48);
  const QString long_line = "/home/someone/a/long/way/down/to/the/file.txt";
  ShowLabelText(label, "short\n" + long_line, Qt::ElideMiddle);
  const QStringList lines = label.text().split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "short");
  EXPECT_TRUE(lines[1].endsWith("file.txt") && lines[1] != long_line) << lines[1].toStdString();
  EXPECT_EQ(PlainToolTip(label), "short\n" + long_line);
}

}  // namespace
}  // namespace framework
