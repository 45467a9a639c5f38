// A screen that is laid over the start page from the skin section of its name; that name, as a command word, enters it.
//
// To add one, derive from this, hand over its kinds and command words in the constructor, and add it in frmMain.
#pragma once

#include "framework/messages.h"
#include "tavlo/main/screen_host.h"

namespace tavlo {

using framework::Unsaved;

class ModeScreen {
 public:
  ModeScreen(ScreenHost& host, QString name);
  ModeScreen(const ModeScreen&) = delete;
  ModeScreen& operator=(const ModeScreen&) = delete;
  virtual ~ModeScreen() = default;

  const QString& Name() const { return name_; }

  // Once, when the start page stands and before its overview is built.
  virtual void Start() {}
  // Its group in the overview, the heading first. A click on any of its rows enters the screen before the row opens.
  virtual ListRows OverviewRows() { return {}; }

  // The rest is called only while the screen is on show.

  // Its section has just been built.
  virtual void Enter() = 0;
  // A click below the last row of its list.
  virtual void OpenNothing() {}
  // Before any button's command; false cancels that.
  virtual bool BeforeCommand() { return true; }
  // Before what was typed would be lost; false cancels what would lose it.
  virtual bool MayDropText() { return true; }
  // The program is ending, and can no longer be stopped.
  virtual void RescueText() {}

 protected:
  // These words do nothing while another screen is on show.
  void AddCommands(const framework::CommandTable::Commands& commands);

  ScreenHost& Host() const { return host_; }
  framework::MainWindow& Window() const { return host_.Window(); }
  ScreenElements& Elements() const { return host_.Elements(); }
  const records::DataFolders& Folders() const { return host_.Folders(); }
  QDateTime Now() const { return Window().TheSuite().Clock()(); }
  // A key of the screen's own section.
  QString SkinText(const QString& key) const { return Window().TheSkin().Text(name_, key); }
  // "Title  (count)", with the title that this key of [OVERVIEW] gives.
  ListRow OverviewHeading(const QString& title_key, size_t count) const;

  Unsaved AskAboutUnsavedText() const { return framework::AskAboutUnsavedText(&Window()); }

 private:
  ScreenHost& host_;
  QString name_;
};

}  // namespace tavlo
