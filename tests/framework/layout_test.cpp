#include "framework/layout.h"

#include <QRandomGenerator>
#include <QTest>

#include "framework/input_box.h"
#include "framework/shape.h"
#include "support/support.h"
#include "theme/tool/gif_writer.h"

namespace framework {
namespace {

QByteArray Gif(std::initializer_list<int> delays) {
  std::vector<theme::TimedImage> frames;
  for (const int delay : delays) {
    // The bytes of this colour look like the start of a frame.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(0x00, 0x21, 0xF9));
    frames.push_back({image, delay});
  }
  return theme::EncodeGif(frames);
}

class LayoutTest : public testing::Test {
 protected:
  LayoutTest() {
    scratch.WritePicture("b.bmp", Qt::red);
    form.resize(200, 100);
  }
  void Load(const QByteArray& entries) {
    scratch.WriteThemeFile("App.skn", "[S]\n" + entries);
    layout.LoadLayout(suite.ChooseSkin(0), "S");
  }

  test::ScratchSuite scratch;
  Suite suite{"App", scratch.Options()};
  QWidget form;
  Layout layout{form, suite};
};

TEST_F(LayoutTest, SkipsAndNamesFaultyEntriesAndTakesOverridesOnlyForItsOwnKeys) {
  scratch.WriteThemeFile("App.ini",
                         "[S]\n06=b.bmp,B,0,0,8,8,,tick,False,run a,b\n07=\n08=b.bmp,B,0,0,8,8,,,False,added");
  testing::internal::CaptureStderr();
  Load(
      "01=none.bmp,P,0,0,1,1\n02=b.bmp,B,0,0,8,8,,,False\n03=b.bmp,p,0,0,1,1\n04=\n05=App.skn,A,0,0,1,1\n"
      "06=b.bmp,P,0,0,1,1\n07=B.BMP,B,0,0,8,8,,,False,QUIT\n09=b.bmp,P,0,0,1,1");
  const QString complaints = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_EQ(complaints.count("App.skn [S]"), 5);
  ASSERT_EQ(layout.Elements<QWidget>().size(), 2);
  const ButtonEntry& first = layout.Buttons()[0]->Entry();
  EXPECT_EQ(std::tie(first.number, first.hover_sound, first.click_sound, first.command),
            std::make_tuple(6, "", "tick", "run a,b"));
  EXPECT_EQ(layout.Buttons()[1]->accessibleName(), "QUIT");
}

TEST_F(LayoutTest, ASectionLaidOnTopGoesAgainAndItsPicturesStayBelowControls) {
  scratch.WritePicture("cover.bmp", Qt::blue);
  Load("01=b.bmp,B,0,0,8,8,,,False,FIRST");
  Load("01=cover.bmp,P,0,0,0,0\n02=b.bmp,B,20,0,8,8,,,False,SECOND");
  EXPECT_EQ(form.grab().toImage().pixelColor(4, 4), Qt::red);
  layout.ClearSection();
  EXPECT_EQ(form.findChildren<QWidget*>().size(), 1);
  EXPECT_EQ(layout.Buttons().at(0)->Command(), "FIRST");
}

TEST_F(LayoutTest, AButtonShowsItsHoverTwinOrKeepsItsPicture) {
  scratch.WritePicture("c.bmp", Qt::red);
  scratch.WritePicture("ca.bmp", Qt::green);
  Load("01=c.bmp,B,0,0,8,8,,,False,x\n02=b.bmp,B,20,0,8,8,,,False,y");
  const auto colour_after = [](SkinButton* button, QEvent&& event) {
    QApplication::sendEvent(button, &event);
    return button->grab().toImage().pixelColor(4, 4);
  };
  SkinButton* twinned = layout.Buttons()[0];
  EXPECT_EQ(colour_after(twinned, QEnterEvent({0, 4}, {}, {})), Qt::red);
  EXPECT_EQ(colour_after(twinned, QEnterEvent({1, 1}, {}, {})), Qt::green);
  EXPECT_EQ(colour_after(twinned, QEvent(QEvent::Leave)), Qt::red);
  EXPECT_EQ(colour_after(layout.Buttons()[1], QEnterEvent({1, 1}, {}, {})), Qt::red);
  EXPECT_TRUE(layout.Buttons()[1]->IsLit());
}

// The mouse is moved for real, so that the window system tells of entering and leaving as it does for a user.
TEST_F(LayoutTest, AButtonIsLitStrictlyInsideItsBorderLinesAndRestoredOutsideThem) {
  class HeardMoves : public QObject {
   public:
    QPoint last;

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MouseMove) last = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      return false;
    }
  } heard;
  qApp->installEventFilter(&heard);
  Load("01=b.bmp,B,10,10,40,20,,,False,x");
  form.setWindowFlag(Qt::FramelessWindowHint);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const SkinButton* button = layout.Buttons()[0];
  const std::pair<QPoint, bool> walk[] = {{{5, 5}, false},   {{11, 11}, true},  {{10, 15}, true}, {{50, 15}, true},
                                          {{51, 15}, false}, {{50, 15}, false}, {{30, 29}, true}, {{30, 30}, true},
                                          {{30, 31}, false}, {{30, 30}, false}, {{49, 29}, true}, {{9, 29}, false}};
  for (const auto& [at, lit] : walk) {
    const QPoint global = form.mapToGlobal(at);
    QCursor::setPos(global);
    ASSERT_TRUE(test::Eventually([&] { return heard.last == global; })) << at.x() << ',' << at.y();
    EXPECT_EQ(button->IsLit(), lit) << at.x() << ',' << at.y();
  }
}

TEST_F(LayoutTest, APictureIsDecodedAnewWhenItsFileChanges) {
  const auto colour = [&](const QString& name) {
    return LoadScreenPicture(suite.ThemeFile(name)).ValueOr({}).toImage().pixelColor(0, 0);
  };
  EXPECT_EQ(colour("b.bmp"), Qt::red);
  scratch.WritePicture("b.bmp", Qt::green);
  EXPECT_EQ(colour("b.bmp"), Qt::green);
  scratch.WritePicture("same.bmp", Qt::green);
  EXPECT_EQ(colour("same.bmp"), Qt::green);
  scratch.WriteThemeFile("b.bmp", "damaged");
  EXPECT_FALSE(LoadScreenPicture(suite.ThemeFile("b.bmp")));
}

TEST_F(LayoutTest, ASectionReadsEachFileOnceHoweverManyEntriesNameItAndTheNextReadsItAgain) {
  scratch.WriteThemeFile("loop.gif", Gif({1, 3}));
  // Between the entries that name them, the files change.
  layout.AddKinds({{"CHANGE", [&](const LayoutEntry&) -> Result<void> {
                      scratch.WritePicture("b.bmp", Qt::green);
                      scratch.WriteThemeFile("loop.gif", Gif({1, 0, 1}));
                      return {};
                    }}});
  const QByteArray entries =
      "01=b.bmp,P,0,0,1,1\n02=loop.gif,A,0,0,4,4\n03=,CHANGE,0,0,0,0\n04=B.BMP,P,0,0,1,1\n"
      "05=b.bmp,B,0,0,8,8,,,False,GO\n06=loop.gif,A,0,0,4,4\n";
  const auto shown = [&] {
    std::vector<std::pair<QColor, size_t>> seen;
    for (QWidget* element : layout.Elements<QWidget>()) {
      const auto* animation = qobject_cast<SkinAnimation*>(element);
      seen.emplace_back(element->grab().toImage().pixelColor(0, 0), animation ? animation->FrameCount() : 0);
    }
    return seen;
  };
  Load(entries);
  const std::vector<std::pair<QColor, size_t>> first = {
      {Qt::red, 0}, {QColor(0x00, 0x21, 0xF9), 2}, {Qt::red, 0}, {Qt::red, 0}, {QColor(0x00, 0x21, 0xF9), 2}};
  EXPECT_EQ(shown(), first);
  layout.ClearLayout();
  layout.LoadLayout(suite.ChooseSkin(0), "S");
  EXPECT_EQ(shown()[0].first, Qt::green);
  EXPECT_EQ(shown()[1].second, 3);
}

TEST_F(LayoutTest, AnAnimationLoopsUnlessADelayStopsIt) {
  scratch.WriteThemeFile("loop.gif", Gif({1, 3}));
  scratch.WriteThemeFile("stop.gif", Gif({1, 0, 1}));
  scratch.WriteThemeFile("still.gif", Gif({3277, 1}));
  Load("01=loop.gif,A,0,0,4,4\n02=stop.gif,A,0,0,4,4\n03=still.gif,A,0,0,4,4");
  const auto animations = layout.Elements<SkinAnimation>();
  ASSERT_EQ(animations.size(), 3);
  EXPECT_EQ(animations[1]->FrameCount(), 3);
  EXPECT_FALSE(animations[2]->IsRunning());
  EXPECT_TRUE(test::Eventually([&] { return !animations[1]->IsRunning(); }));
  EXPECT_EQ(animations[1]->AnimFrame(), 1);
  for (const size_t frame : {1, 0}) EXPECT_TRUE(test::Eventually([&] { return animations[0]->AnimFrame() == frame; }));
}

TEST(DecodeGif, SurvivesTruncationAndDamage) {
  const QByteArray whole = Gif({1, 256});
  EXPECT_EQ(DecodeGif(whole)->at(1).delay.count(), 2560);
  QRandomGenerator random(1);
  for (qsizetype at = 0; at < whole.size(); ++at) {
    QByteArray damaged = whole;
    damaged[at] = static_cast<char>(random.generate() & 0xF7);
    for (const QByteArray& bytes : {whole.left(at), damaged}) {
      const auto frames = DecodeGif(bytes);
      EXPECT_TRUE(!frames || !frames->empty());
    }
  }
}

TEST_F(LayoutTest, TheMaskColourCutsHolesButNeverTheWholeWindow) {
  QImage image(6, 1, QImage::Format_RGB32);
  image.fill(Qt::black);
  for (const int x : {2, 3, 5}) image.setPixelColor(x, 0, Qt::red);
  image.save(platform::PathText(scratch / "row.bmp"));
  EXPECT_FALSE(ShapeFormFromBitmap(form, Qt::red, suite.ThemeFile("b.bmp")));
  EXPECT_EQ(form.size(), QSize(200, 100));
  ASSERT_TRUE(test::Ok(ShapeFormFromBitmap(form, Qt::black, scratch / "row.bmp")));
  EXPECT_EQ(form.mask(), QRegion(2, 0, 2, 1) + QRect(5, 0, 1, 1));
}

TEST_F(LayoutTest, AnInputBoxWithoutASkinIsAPlainRectangleThatStillMasks) {
  for (const auto& [key, text] : {std::pair(Qt::Key_Return, "ab"), {Qt::Key_Escape, ""}}) {
    frmInput box(suite, nullptr, {}, true);
    QTimer::singleShot(0, &box, [&] {
      auto* field = box.findChild<QLineEdit*>();
      QTest::keyClicks(field, "ab");
      EXPECT_EQ(field->displayText(), "##");
      EXPECT_EQ(box.size(), QSize(339, 125));
      QTest::keyClick(field, key);
    });
    box.ShowModal();
    EXPECT_EQ(box.InputText(), text);
  }
}

}  // namespace
}  // namespace framework
