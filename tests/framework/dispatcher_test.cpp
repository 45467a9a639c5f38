#include "framework/dispatcher.h"

#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "framework/layout.h"
#include "framework/skin_button.h"
#include "platform/files/file_io.h"
#include "support/support.h"

namespace framework {
namespace {

constexpr auto kSkin = "[S]\n01=b.bmp,B,0,0,8,8,,,True,SAY\n02=b.bmp,B,0,0,8,8,,,False,SAY\n";

class DispatcherTest : public testing::Test {
 protected:
  DispatcherTest() {
    scratch.WriteThemeFile("App.skn", kSkin);
    EXPECT_TRUE(test::Ok(suite.SavePassword("right")));
  }

  Dispatcher Make(DispatchOptions options) {
    return Dispatcher(suite, window, skin, {}, options,
                      {.open = [] { return true; },
                       .command = [this](const ButtonEntry& button) { commands.push_back(button.command); }});
  }
  // Types `answer` into the password box whenever one opens, or closes it where there is none, and counts the boxes.
  // Notes what a message box says, and closes it.
  void AnswerPasswordBoxes(const char* answer) {
    QObject::connect(&answerer, &QTimer::timeout, [this, answer] {
      if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        told.push_back(message->text());
        message->close();
        return;
      }
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box) return;
      ++asked;
      if (!answer) {
        box->reject();
        return;
      }
      box->findChild<QLineEdit*>()->setText(answer);
      box->accept();
    });
    answerer.start(10);
  }
  ButtonEntry Button(int number) const { return {"S", number, "b.bmp", "", "", "say"}; }

  test::ScratchSuite scratch;
  Suite suite{"", scratch.Options()};
  Skin skin{suite.ThemeFolder(), "App"};
  QWidget window;
  QTimer answerer;
  int asked = 0;
  std::vector<QString> commands;
  QStringList told;
};

TEST_F(DispatcherTest, OnlyAWindowWithTheGateAsksAndOnlyForAProtectedButton) {
  struct Case {
    bool gate;
    int button;
    const char* answer;
    int asked;
    bool ran;
    QStringList told;
  };
  const Case cases[] = {
      {false, 1, "", 0, true, {}},
      {true, 2, "", 0, true, {}},
      {true, 1, "wrong", 1, false, {"The password is wrong."}},
      {true, 1, nullptr, 1, false, {}},
  };
  for (const Case& c : cases) {
    asked = 0;
    commands.clear();
    told.clear();
    AnswerPasswordBoxes(c.answer);
    Dispatcher dispatcher = Make({.password_gate = c.gate});
    dispatcher.Click(Button(c.button));
    answerer.disconnect();
    EXPECT_EQ(asked, c.asked) << c.gate << c.button;
    EXPECT_EQ(commands.size(), c.ran ? 1u : 0u) << c.gate << c.button;
    EXPECT_EQ(told, c.told) << c.gate << c.button;
  }
}

TEST_F(DispatcherTest, AnExclusiveRunDropsWhatStartsMeanwhileAndAnotherDoesNot) {
  for (const bool exclusive : {true, false}) {
    Dispatcher dispatcher = Make({.exclusive = exclusive});
    bool nested = false;
    EXPECT_TRUE(dispatcher.Run([&] {
      EXPECT_EQ(dispatcher.Busy(), exclusive);
      nested = dispatcher.Run([] {});
    }));
    EXPECT_EQ(nested, !exclusive);
    EXPECT_FALSE(dispatcher.Busy());
  }
}

TEST_F(DispatcherTest, AButtonClickedWhileACommandRunsHasItsTurnAfterItIfItIsStillThere) {
  Layout layout(window, suite);
  Dispatcher dispatcher = Make({.exclusive = true});
  dispatcher.Serve(layout);
  const auto button = [&](const QString& command) {
    return new SkinButton(&window, suite, {"S", 2, "b.bmp", "", "", command}, {});
  };
  SkinButton* first = button("FIRST");
  SkinButton* removed = button("REMOVED");
  SkinButton* disabled = button("DISABLED");
  SkinButton* hidden = button("HIDDEN");
  SkinButton* last = button("LAST");
  window.show();
  ASSERT_TRUE(dispatcher.Run([&] {
    for (SkinButton* clicked : {last, removed, disabled, hidden, first, last}) Q_EMIT layout.ButtonClicked(clicked);
    delete removed;
    disabled->setEnabled(false);
    hidden->hide();
    EXPECT_TRUE(commands.empty());
  }));
  EXPECT_EQ(commands, (std::vector<QString>{"LAST", "FIRST", "LAST"}));
  EXPECT_FALSE(dispatcher.Busy());
}

TEST_F(DispatcherTest, ACommandThatLeavesTheSuiteRunsOnceTheUserAllowedItAndThenUnasked) {
  const QString log = platform::PathText(scratch / "log");
  const QString command = "/bin/sh -c \"echo ran >> '" + log + "'\"";
  const auto runs = [&] { return scratch.Read("log").count("ran"); };
  QStringList shown;
  const auto answer = [&](const char* button) {
    answerer.disconnect();
    QObject::connect(&answerer, &QTimer::timeout, [&, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shown << box->text();
      for (QAbstractButton* choice : box->buttons()) {
        if (choice->text() == button) choice->click();
      }
    });
    answerer.start(10);
  };
  const Dispatcher dispatcher = Make({});
  answer("Cancel");
  dispatcher.RunWord(command);
  EXPECT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.value(0).contains("\n\n" + command + "\n\n")) << shown.value(0).toStdString();
  answer("Run");
  dispatcher.RunWord(command);
  EXPECT_TRUE(test::Eventually([&] { return runs() == 1; }));
  dispatcher.RunWord(command);
  EXPECT_TRUE(test::Eventually([&] { return runs() == 2; }));
  EXPECT_EQ(shown.size(), 2) << "asked once more, for the allowed command never again";
}

// The question shows what the entry starts; what it starts after a change while the question was open is asked about.
// A word of another program, or of another window, runs no program of that name, and the box says so.
TEST_F(DispatcherTest, RunTrustsWhatTheQuestionShowedAndAWordOfTheSuiteRunsNothing) {
  const platform::Path log = scratch / "log";
  const auto entry = [&](const char* word) {
    scratch.Write("suite/help.desktop", QByteArray("[Desktop Entry]\nType=Application\nExec=/bin/sh -c \"echo ") +
                                            word + " >> '" + log.c_str() + "'\"\n");
  };
  for (const char* planted : {"suite/SEARCH", "suite/LOADBooks"})
    chmod(scratch.Write(planted, "#!/bin/sh\necho planted >> '" + QByteArray(log.c_str()) + "'\n").c_str(), 0755);
  entry("first");
  QStringList shown;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown << box->text();
    if (shown.size() == 1) entry("changed");
    for (QAbstractButton* choice : box->buttons()) {
      if (choice->text() == (shown.size() == 1 ? "Run" : "Cancel") || choice->text() == "OK") choice->click();
    }
  });
  answerer.start(10);
  const Dispatcher dispatcher = Make({.opening = Opening::Open});
  dispatcher.RunWord("help.desktop");
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains("echo first")) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].contains("echo changed")) << shown[1].toStdString();
  for (const char* word : {"SEARCH", "LOADBooks", "search --now"}) dispatcher.RunWord(word);
  ASSERT_EQ(shown.size(), 5);
  EXPECT_TRUE(shown[2].startsWith("This window has no command \"SEARCH\"")) << shown[2].toStdString();
  dispatcher.RunWord("/bin/true");
  EXPECT_EQ(shown.size(), 6) << "a question again, which is cancelled";
  EXPECT_FALSE(platform::FileExists(log));
}

TEST(CommandTableDeathTest, AWordThatCouldNeverMatchStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CommandTable table;
  table.Add({{"SAY", [] {}}});
  EXPECT_TRUE(table.Run("say"));
  EXPECT_DEATH(table.Add({{"Say", [] {}}}), "\"Say\" is not in upper case");
}

}  // namespace
}  // namespace framework
