// Checks every skin of the default theme for the slips that are easy to make by hand.

#include <QRegularExpression>

#include "framework/layout_entry.h"
#include "framework/picture.h"
#include "framework/screen_fit.h"
#include "platform/files/file_io.h"
#include "support/support.h"

namespace framework {
namespace {

platform::Path ThemeFile(const QString& name) {
  return (platform::SuitePath(SHIPPED_FOLDER "/Themes/Default") / name).Resolve();
}

constexpr int kSearchMeterBelow = 6;

bool IsButton(const Fields& fields) { return fields.Text(field::entry::kKind).startsWith('B'); }

// The screens that the suite is started on, from the smallest that the theme serves.
const QSize kScreens[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1366, 768}, {1920, 1080}};

Skin ShippedSkin(const QString& name) { return Skin(platform::SuitePath(SHIPPED_FOLDER "/Themes/Default"), name); }

// A skin named with a screen width serves that screen alone, and the program's own skin every screen without one.
std::vector<QSize> ScreensOf(const QString& skin_name) {
  static const QRegularExpression kWidth("[0-9]+$");
  const QString width = kWidth.match(skin_name).captured();
  const QString program = QString(skin_name).remove(kWidth);
  std::vector<QSize> screens;
  for (const QSize screen : kScreens) {
    const bool has_own = platform::FileExists(ThemeFile(program + QString::number(screen.width()) + ".skn"));
    if (width.isEmpty() ? !has_own : width.toInt() == screen.width()) screens.push_back(screen);
  }
  return screens;
}

void ForEachSkin(const std::function<void(const platform::IniDocument&, const QString&)>& check) {
  for (const auto& file : platform::ListFiles(ThemeFile(""), ".skn").Take()) {
    SCOPED_TRACE(file.name.toStdString());
    check(platform::IniDocument(*platform::ReadFile(file.path)), file.name);
  }
}

// Each section of each skin, at its size on each screen that the skin serves.
void ForEachSection(const std::function<void(const QString& section, const QStringList& entries, QSize area)>& check) {
  const Skin daverize = ShippedSkin("daverize");
  for (const auto& file : platform::ListFiles(ThemeFile(""), ".skn").Take()) {
    const Skin skin = ShippedSkin(file.name.chopped(4));
    for (const QString& section : skin.File().Read()->Sections()) {
      for (const QSize screen : ScreensOf(skin.SkinName())) {
        SCOPED_TRACE(
            QString("%1 [%2] on %3x%4").arg(file.name, section).arg(screen.width()).arg(screen.height()).toStdString());
        check(section, skin.Entries(section), SectionArea(skin, section, screen, ProgramWindowOn(daverize, screen)));
      }
    }
  }
}

void CheckButtons(const QStringList& entries, QSize area) {
  std::vector<QRect> places;
  for (const QString& entry : entries) {
    const Fields fields(entry);
    if (!IsButton(fields)) continue;
    SCOPED_TRACE(entry.toStdString());
    const QRect place = *LayoutEntry{"", 0, fields, area}.Place({.percent_position = true, .smallest_size = 0});
    EXPECT_TRUE(QRect({}, area).contains(place));
    EXPECT_TRUE(std::ranges::none_of(places, [&](const QRect& other) { return other.intersects(place); }));
    places.push_back(place);
    const QString name = fields.Text(field::entry::kName);
    for (const QString& picture : {name, QString(name).insert(name.size() - 4, 'a')}) {
      EXPECT_EQ(LoadPicture(ThemeFile(picture)).ValueOr({}).size(), place.size());
      EXPECT_EQ(LoadPicture(ThemeFile(SharpTwinName(picture))).ValueOr({}).size(), place.size() * 2);
    }
    for (const QString& sound : {fields.Text(field::button::kHoverSound), fields.Text(field::button::kClickSound)}) {
      EXPECT_TRUE(sound.isEmpty() || platform::FileExists(ThemeFile(sound + ".wav")));
    }
  }
}

TEST(DefaultTheme, ButtonsHaveTheirFilesAndSharpTwinsAndNeitherOverlapNorLeaveTheWindowOnAnyScreen) {
  ForEachSection([](const QString&, const QStringList& entries, QSize area) { CheckButtons(entries, area); });
}

// Pictures lie beneath everything; any other element that covers another hides it or takes its clicks.
TEST(DefaultTheme, NoControlCoversAnotherOrLeavesTheWindowOnAnyScreen) {
  ForEachSection([](const QString& section, const QStringList& entries, QSize area) {
    std::vector<std::pair<QRect, QString>> places;
    for (const QString& entry : entries) {
      // A mail toolbar button names its picture before its place.
      QStringList parts = entry.split(',');
      if (parts.value(1) == "SP" && parts.value(2).contains('.')) parts.removeAt(2);
      const Fields fields(parts.join(','));
      auto place = LayoutEntry{"", 0, fields, area}.Place({.percent_position = true, .smallest_size = 0});
      const QString kind = fields.Text(field::entry::kKind);
      if (kind.startsWith('P') || kind == "A" || !place || place->isEmpty()) continue;
      // A search box has its progress meter beneath it.
      if (kind == "I") place->setBottom(place->bottom() + kSearchMeterBelow);
      SCOPED_TRACE(section.toStdString() + " " + entry.toStdString());
      EXPECT_TRUE(QRect({}, area).contains(*place));
      for (const auto& [other, other_entry] : places)
        EXPECT_FALSE(other.intersects(*place)) << other_entry.toStdString();
      places.emplace_back(*place, entry);
    }
  });
}

// What the launcher looks at to say, at its start, that the screen is smaller than the skins need.
TEST(DefaultTheme, FitsEveryScreenThatTheSuiteStartsOnAndIsToldToBeCrowdedOnASmallerOne) {
  const test::Scratch scratch;
  const Suite suite("", {.config_folder = scratch / "config", .suite_folder = SHIPPED_FOLDER, .shipped_folder = {}});
  for (const QSize screen : kScreens) EXPECT_EQ(CrowdedScreens(suite, screen), QStringList()) << screen.width();
  const QStringList crowded = CrowdedScreens(suite, {640, 480});
  EXPECT_TRUE(crowded.contains("daverize [DEFAULT]") && crowded.contains("Tavlo [Todo]"))
      << crowded.join(", ").toStdString();
}

// The settings program lists a theme for each picture beside the theme folders.
TEST(DefaultTheme, ThePreviewIsTheOnlyPictureBesideTheThemeFolder) {
  QStringList pictures;
  for (const auto& file : platform::ListFiles(ThemeFile(".."), ".bmp").Take()) pictures += file.name;
  EXPECT_EQ(pictures, QStringList{"Default.bmp"});
}

TEST(DefaultTheme, NoEntryIsLostBehindAGapAndProtectableButtonsExist) {
  ForEachSkin([](const platform::IniDocument& skin, const QString&) {
    for (const QString& section : skin.Sections()) {
      const auto numbered =
          std::ranges::count_if(skin.Entries(section), [](const auto& entry) { return entry.key.toInt() > 0; });
      EXPECT_EQ(skin.NumberedValues(section).size(), numbered) << section.toStdString();
    }
    for (const QString& entry : skin.NumberedValues("SECURITY")) {
      const auto button = skin.Value(entry.section(' ', 1, 1), entry.left(2));
      EXPECT_TRUE(IsButton(Fields(button.value_or("")))) << entry.toStdString();
    }
  });
}

// A panel takes the size of its picture, and one that reaches behind the bar hides its buttons there.
TEST(DefaultTheme, TheBarsPanelsStandAboveItOnScreensFrom540PixelsHigh) {
  const auto skin = platform::IniFile(ThemeFile("Shell.skn")).Read();
  const auto place = [&](const QString& section, QSize screen) {
    return SizedOnScreen(FromFarEdges(*Fields(skin->Value(section, "size").value_or("")).Rectangle(), screen), screen);
  };
  for (const QSize screen : {QSize(960, 540), QSize(1024, 768), QSize(1920, 1080)}) {
    const QRect bar = place("DEFAULT", screen);
    for (const QString section : {"start", "quick", "execute", "task"}) {
      SCOPED_TRACE(section.toStdString() + " at " + std::to_string(screen.height()));
      const QRect panel(place(section, screen).topLeft(),
                        LoadPicture(ThemeFile(*skin->Value(section, "BackGround")))->size());
      EXPECT_TRUE(QRect({}, screen).contains(panel));
      EXPECT_FALSE(panel.intersects(bar));
    }
  }
}

// A word belongs to an entry number, so two listed buttons of one skin with that number would both answer to it.
TEST(DefaultTheme, EachSpokenWordIsAPhraseThatClicksOneButton) {
  const auto master = platform::IniFile(ThemeFile("vocara.master")).Read();
  QStringList phrases;
  for (const QString& skin : master->Sections()) {
    const QStringList listed = platform::IniFile(ThemeFile(skin + ".skn")).Read()->NumberedValues("SECURITY");
    for (const auto& [key, phrase] : master->Entries(skin)) {
      SCOPED_TRACE(phrase.toStdString());
      EXPECT_EQ(listed.filter(QRegularExpression('^' + key)).size(), 1);
      EXPECT_TRUE(phrase.contains(' '));
      phrases += phrase;
    }
  }
  EXPECT_EQ(phrases.removeDuplicates(), 0);
}

}  // namespace
}  // namespace framework
