#include "taskora/sys_tray.h"

#include <QSignalSpy>
#include <QTest>

#include "support/support.h"

namespace taskora {
namespace {

using namespace platform;

// An icon's handle is its colour.
struct Owners : TrayOwners {
  void Connect(Receiver connected) override { receiver = std::move(connected); }
  void Disconnect() override { receiver = {}; }
  bool PostMessage(quint32 owner, quint32 message, qint32 id, MouseMessages mouse) override {
    posted.append(QString("%1 %2 %3 %4").arg(owner).arg(message).arg(id).arg(mouse));
    return owner != dead;
  }
  QImage RealizeIcon(quint32 hIcon, QWidget&) override {
    QImage picture(22, 22, QImage::Format_RGB32);
    picture.fill(QColor(hIcon));
    return picture;
  }

  Receiver receiver;
  QStringList posted;
  quint32 dead = 0;
};

QByteArray Words(std::initializer_list<quint32> words) {
  return {reinterpret_cast<const char*>(words.begin()), static_cast<qsizetype>(words.size() * 4)};
}

QByteArray Wide(const QString& text) { return {reinterpret_cast<const char*>(text.utf16()), text.size() * 2}; }

QByteArray Record(quint32 size, quint32 owner, quint32 flags, quint32 icon, const QByteArray& tip = {}) {
  return (Words({size, owner, 7, flags, 1024, icon}) + tip).leftJustified(size, 0, true);
}

TEST(TrayIcon, TheLayoutDecidesHowMuchIsRead) {
  Owners owners;
  const QString tip(200, 'x');
  const std::tuple<RecordLayout, QByteArray, QString> cases[] = {
      {RecordLayout::A, Record(88, 1, 31, 0, "\x80" + tip.toLatin1()), "€" + tip.left(63)},
      {RecordLayout::B, Record(936, 1, 31, 0, Wide(tip)), tip.left(64)},
      {RecordLayout::C, Record(935, 1, 31, 0, Wide(tip)), tip.left(64)},
      {RecordLayout::C, Record(936, 1, 7, 0, Wide(tip)), tip.left(128)},
      {RecordLayout::C, Record(936, 1, 31, 0, Wide(tip)).chopped(1), ""},
  };
  for (const auto& [layout, record, shown] : cases) {
    CTrayIcon icon(owners, SystemClock(), layout);
    icon.ModifyFromNID(record);
    EXPECT_EQ(icon.ToolTipText(), shown);
    EXPECT_EQ(icon.InfoTip(), "N/A");
  }
}

TEST(TrayIcon, TakesATipAsItStandsThoughItOpensLikeAByteOrderMark) {
  Owners owners;
  for (const char16_t mark : {u'\uFEFF', u'\uFFFE'}) {
    const QString tip = QChar(mark) + QString("tip");
    CTrayIcon icon(owners, SystemClock());
    icon.ModifyFromNID(Record(936, 1, 7, 0, Wide(tip)));
    EXPECT_EQ(icon.ToolTipText(), tip);
  }
}

TEST(TrayIcon, AChangeTakesOnlyItsFlaggedFieldsAndNeverTheOwner) {
  Owners owners;
  QDateTime now(QDate(2020, 1, 1), QTime(8, 0));
  CTrayIcon icon(owners, [&] { return now; });
  icon.ModifyFromNID(Record(936, 1, 15, 5, Wide("tip")).replace(280, 8, Words({3, 3})));
  now = now.addSecs(9);
  icon.ModifyFromNID(Record(936, 2, 24, 6, Wide("other"))
                         .replace(280, 12, Words({0, 2}) + Wide("hi"))
                         .replace(800, 8, Words({1500}) + Wide("to"))
                         .replace(932, 4, Words({2})));
  EXPECT_EQ(std::tuple(icon.OwnerWindow(), icon.hIcon(), icon.ToolTipText()), std::tuple(1U, 5U, "tip"));
  EXPECT_EQ(std::tuple(icon.Hidden(), icon.SharedIcon()), std::tuple(true, false));
  EXPECT_EQ(std::tuple(icon.InfoTip(), icon.InfoTitle(), icon.InfoTimeout(), icon.InfoTipIcon()),
            std::tuple("hi", "to", "1500", NIIF_WARNING));
  EXPECT_EQ(icon.CreatedDate().secsTo(icon.ModifiedDate()), 9);
}

class Tray : public testing::Test {
 protected:
  Tray() {
    tray.SetBackColor(Qt::black);
    tray.LoadSysTrayHandler();
    tray.show();
  }

  void Send(quint32 message, const QByteArray& record) {
    EXPECT_EQ(owners.receiver({1, Words({0, message}) + record}), 1);
  }
  void Add(quint32 owner, quint32 icon) { Send(NIM_ADD, Record(152, owner, 7, icon)); }
  QWidget* Picture(int number) { return tray.childAt(4 + number * 21, 2); }
  std::vector<quint32> Shown() {
    std::vector<quint32> icons;
    const QImage image = tray.grab().toImage();
    for (int number = 0; Picture(number); ++number) icons.push_back(image.pixel(4 + number * 21, 2) & RGB_MASK);
    return icons;
  }

  Owners owners;
  SysTray tray{owners, SystemClock()};
};

TEST_F(Tray, IconsAreAddedChangedAndCloseUp) {
  for (const quint32 owner : {1, 2, 3}) Add(owner, owner * 10);
  Add(2, 21);
  Send(NIM_MODIFY, Record(152, 3, NIF_TIP, 99, Wide("<b>three")));
  EXPECT_EQ(Shown(), std::vector<quint32>({10, 21, 30}));
  Send(NIM_DELETE, Record(152, 1, 0, 0));
  EXPECT_EQ(Shown(), std::vector<quint32>({21, 30}));
  EXPECT_TRUE(Picture(1)->toolTip().contains("&lt;b&gt;three"));
  EXPECT_EQ(TrayIconKey(0xFFFF1A2B, -1), "KFFFF1A2B--1");
}

TEST_F(Tray, WhatIsShortUnknownOrNotForTheTrayChangesNothing) {
  Add(1, 10);
  Send(NIM_ADD, Record(152, 2, 7, 20).chopped(1));
  Send(NIM_ADD, Record(936, 2, 7, 20).left(152));
  Send(NIM_DELETE, Record(152, 1, 0, 0).left(12));
  Send(NIM_MODIFY, Record(152, 2, 7, 20));
  Send(NIM_DELETE, Record(152, 2, 7, 20));
  Send(3, Record(152, 1, 7, 11));
  EXPECT_EQ(owners.receiver({1, "abc"}), 1);
  EXPECT_EQ(owners.receiver({2, Words({0, NIM_ADD}) + Record(152, 2, 7, 20)}), 0);
  EXPECT_EQ(Shown(), std::vector<quint32>({10}));
}

TEST_F(Tray, TheMouseReachesTheOwnerUntilTheHandlerIsUnloaded) {
  Add(1, 10);
  const QSignalSpy moves(&tray, &SysTray::MouseMove);
  QTest::mouseClick(Picture(0), Qt::LeftButton);
  QTest::mouseClick(Picture(0), Qt::MiddleButton);
  QTest::mouseDClick(Picture(0), Qt::LeftButton);
  for (QWidget* widget : {Picture(0), static_cast<QWidget*>(&tray)}) {
    QMouseEvent move(QEvent::MouseMove, {1, 1}, {1, 1}, Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(widget, &move);
  }
  tray.UnLoadSysTrayHandler();
  QTest::mouseClick(Picture(0), Qt::LeftButton);
  EXPECT_EQ(owners.posted.replaceInStrings("1 1024 7 ", "").join(' '), "513 514 516 517 515 512");
  EXPECT_EQ(moves.size(), 1);
  EXPECT_EQ(Shown(), std::vector<quint32>({10}));
}

TEST_F(Tray, AFailedClickRemovesPictureAndObject) {
  Add(1, 10);
  Add(2, 20);
  owners.dead = 1;
  QTest::mousePress(Picture(0), Qt::LeftButton);
  Send(NIM_MODIFY, Record(152, 1, 7, 11));
  EXPECT_EQ(Shown(), std::vector<quint32>({20}));
  Add(1, 12);
  EXPECT_EQ(Shown(), std::vector<quint32>({20, 12}));
}

}  // namespace
}  // namespace taskora
