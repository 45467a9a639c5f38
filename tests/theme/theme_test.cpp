// Checks every skin of the default theme for the slips that are easy to make by hand.

#include <QRegularExpression>

#include "framework/layout_entry.h"
#include "framework/picture.h"
#include "platform/files/file_io.h"
#include "support/support.h"

namespace framework {
namespace {

platform::Path ThemeFile(const QString& name) {
  return (platform::SuitePath(SHIPPED_FOLDER "/Themes/Default") / name).Resolve();
}

constexpr int kSearchMeterBelow = 6;

bool IsButton(const Fields& fields) { return fields.Text(field::entry::kKind).startsWith('B'); }

// A skin named with a screen width serves that screen alone.
std::vector<QSize> WindowSizes(const QString& skin_file) {
  if (skin_file.chopped(4).endsWith("1920")) return {QSize(1904, 992)};
  return {QSize(1008, 680), QSize(1904, 992)};
}

void ForEachSkin(const std::function<void(const platform::IniDocument&, const QString&)>& check) {
  for (const auto& file : platform::ListFiles(ThemeFile(""), ".skn").Take()) {
    SCOPED_TRACE(file.name.toStdString());
    check(platform::IniDocument(*platform::ReadFile(file.path)), file.name);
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

TEST(DefaultTheme, ButtonsHaveTheirFilesAndSharpTwinsAndNeitherOverlapNorLeaveTheWindow) {
  ForEachSkin([](const platform::IniDocument& skin, const QString& name) {
    for (const QString& section : skin.Sections()) {
      const QStringList entries = skin.NumberedValues(section);
      if (const auto background = LoadPicture(ThemeFile(skin.Value(section, "BackGround").value_or("")))) {
        CheckButtons(entries, background->size());
      } else {
        for (const QSize area : WindowSizes(name)) CheckButtons(entries, area);
      }
    }
  });
}

// Pictures lie beneath everything; any other element that covers another hides it or takes its clicks.
TEST(DefaultTheme, NoControlCoversAnotherOrLeavesTheWindow) {
  ForEachSkin([](const platform::IniDocument& skin, const QString& name) {
    for (const QString& section : skin.Sections()) {
      const auto background = LoadPicture(ThemeFile(skin.Value(section, "BackGround").value_or("")));
      for (const QSize area : background ? std::vector{background->size()} : WindowSizes(name)) {
        std::vector<std::pair<QRect, QString>> places;
        for (const QString& entry : skin.NumberedValues(section)) {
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
      }
    }
  });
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
