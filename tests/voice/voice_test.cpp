#include <QTemporaryDir>
#include <random>

#include "platform/files/atomic_file.h"
#include "platform/speech/pronunciation.h"
#include "platform/speech/utterance_cutter.h"
#include "support/support.h"
#include "voice/voice_commands.h"

namespace voice {
namespace {

using platform::UtteranceCutter;

QStringList Said(const test::ScratchSuite& scratch, int width) {
  QStringList found;
  for (const auto& command : ReadVoiceCommands(framework::Suite("Vocara", scratch.Options()), width).Take()) {
    found += command.word + ": " + command.Action();
  }
  return found;
}

TEST(VoiceCommands, TakeTheUsersWordAndCommandAndNameTheProgramOfAWidthSkin) {
  const test::ScratchSuite scratch;
  const QByteArray skin =
      "[DEFAULT]\nBackGround=1,2,3\n[A]\n01=,B,,,,,,,,ONE\n02=,B,,,,,,,,TWO\n03=,B,,,,,,,,MUTE\n"
      "[SECURITY]\n01=01 A\n02=03 A x\n03=02 A x\n";
  for (const char* name : {"App800.skn", "App1024.SKN"}) scratch.WriteThemeFile(name, skin);
  scratch.WriteThemeFile("app1024.ini", "[A]\n02=,B,,,,,,,,run a,b");
  scratch.WriteThemeFile("vocara.master", "[App1024]\n01=first\n02=second\n[App800]\n01=small");
  scratch.WriteThemeFile("vocara.ini", "[APP1024]\n01=\n02=mine");
  const std::pair<int, QStringList> cases[] = {
      {1024, {"first: App ONE", "mine: App run a,b"}},
      // The theme's word for the skin on screen comes first; the user's of any width over it.
      {800, {"small: App ONE", "mine: App TWO"}},
      // Neither skin is for this screen, and the program has none of its own: nothing would obey.
      {1920, {}},
  };
  for (const auto& [width, said] : cases) EXPECT_EQ(Said(scratch, width), said) << width;
}

// As the settings program leaves a spoken word: in the program's own skin and in each of its skins for widths.
TEST(VoiceCommands, ListEachButtonOnceForTheProgramOnScreenAtEveryWidth) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile("Tavlo.skn",
                         "[DEFAULT]\nBackGround=1,2,3\n01=a.bmp,B,1,2,3,4,,,False,AGENDA\n"
                         "[SECURITY]\n01=01 DEFAULT Agenda\n");
  scratch.WriteThemeFile("Tavlo1920.skn",
                         "[DEFAULT]\nBackGround=1,2,3\n01=a.bmp,B,9,9,3,4,,,False,AGENDA WIDE\n"
                         "02=b.bmp,B,1,2,3,4,,,False,NOTES\n"
                         "[SECURITY]\n01=01 DEFAULT Agenda\n02=02 DEFAULT Notes\n");
  scratch.WriteThemeFile("Plain1024.skn", "[DEFAULT]\n01=a.bmp,B,1,2,3,4,,,False,GO\n[SECURITY]\n01=01 DEFAULT Go\n");
  scratch.WriteThemeFile("vocara.master", "[Tavlo1920]\n02=my notes\n");
  scratch.WriteThemeFile("vocara.ini",
                         "[TAVLO]\n01=open the agenda\n[TAVLO1920]\n01=open the agenda\n"
                         "[PLAIN1024]\n01=go on\n");
  const std::pair<int, QStringList> cases[] = {
      {1024, {"go on: Plain GO", "open the agenda: Tavlo AGENDA"}},
      {1920, {"go on: Plain1024 GO", "open the agenda: Tavlo AGENDA WIDE", "my notes: Tavlo NOTES"}},
      // Below the width of its skin for one, a program shows its own skin.
      {1280, {"go on: Plain1024 GO", "open the agenda: Tavlo AGENDA"}},
  };
  for (const auto& [width, said] : cases) EXPECT_EQ(Said(scratch, width), said) << width;
}

TEST(SpokenWordsOf, LeavesOnlyWhatCanBeSaid) {
  EXPECT_EQ(platform::SpokenWordsOf("Café to-do's, tab 2 <|> 日本").join(' '), "cafe to do's tab two");
}

TEST(Pronounce, TakesEveryWayOfSayingAWordAndWorksOutTheOthersFromTheirLetters) {
  const QTemporaryDir folder;
  const platform::Path dictionary = platform::PathFromText(folder.filePath("words.dict"));
  ASSERT_TRUE(platform::SaveFile(dictionary, "a AH\nread R IY D\nread(2) R EH D\nreader R IY D ER\nred R EH D"));
  const auto found = platform::Pronounce({"read", "a", "zorblat"}, dictionary).Take();
  EXPECT_EQ(found.keys(), QByteArrayList({"a", "read", "zorblat"}));
  EXPECT_EQ(found.value("read"), QByteArrayList({"R IY D", "R EH D"}));
  EXPECT_EQ(found.value("a"), QByteArrayList({"AH"}));
  ASSERT_EQ(found.value("zorblat").size(), 1);
  EXPECT_TRUE(found.value("zorblat")[0].startsWith("Z AO R")) << found.value("zorblat")[0].constData();
}

TEST(UtteranceCutter, GivesShortSpeechOverSteadyNoiseAndDropsClicksAndLongTalk) {
  UtteranceCutter cutter;
  std::minstd_rand random;
  const auto feed = [&](int blocks, int loudness) {
    int utterances = 0;
    platform::Samples block(UtteranceCutter::kBlock);
    while (blocks-- > 0) {
      for (int16_t& sample : block) sample = 5000 + random() % loudness;
      utterances += cutter.Feed(block).has_value();
    }
    return utterances;
  };
  const auto say = [&](int syllables, int length) {
    int utterances = 0;
    while (syllables-- > 0) utterances += feed(length, 20000) + feed(5, 1000);
    return utterances + feed(40, 1000);
  };
  EXPECT_EQ(feed(200, 1000), 0);
  EXPECT_EQ(say(1, 3), 0);
  EXPECT_EQ(say(30, 10), 0);
  EXPECT_EQ(say(4, 10), 1);
}

}  // namespace
}  // namespace voice
