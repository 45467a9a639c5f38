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

TEST(VoiceCommands, TakeTheUsersWordAndCommandAndNameTheProgramOfAWidthSkin) {
  const test::ScratchSuite scratch;
  const QByteArray skin =
      "[A]\n01=,B,,,,,,,,ONE\n02=,B,,,,,,,,TWO\n03=,B,,,,,,,,MUTE\n[SECURITY]\n01=01 A\n02=03 A x\n03=02 A x\n";
  for (const char* name : {"App800.skn", "App1024.SKN"}) scratch.WriteThemeFile(name, skin);
  scratch.WriteThemeFile("app1024.ini", "[A]\n02=,B,,,,,,,,run a,b");
  scratch.WriteThemeFile("vocara.master", "[App1024]\n01=first\n02=second\n[App800]\n01=small");
  scratch.WriteThemeFile("vocara.ini", "[APP1024]\n01=\n02=mine");
  QStringList found;
  for (const auto& command : ReadVoiceCommands(framework::Suite("Vocara", scratch.Options()), 1024).Take()) {
    found += command.word + ": " + command.Action();
  }
  EXPECT_EQ(found, QStringList({"first: App ONE", "mine: App run a,b", "small: App800 ONE"}));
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
