// Lays one mode screen at a time over the start page, keeps the overview, and routes the clicks on both lists.
#pragma once

#include "framework/main_window.h"
#include "tavlo/main/screen_elements.h"
#include "tavlo/records/data_folders.h"

namespace tavlo {

class ModeScreen;

class ScreenHost {
 public:
  explicit ScreenHost(framework::MainWindow& window);
  ~ScreenHost();

  // The overview shows the screens' groups in the order in which they were added.
  template <typename Screen>
  void Add() {
    screens_.push_back(std::make_unique<Screen>(*this));
  }

  // Once the start page stands.
  void Start();
  // Just before the layout is removed.
  void Stop();

  // Does nothing when the screen is on show already. False when the user chose to stay with the other one.
  bool ShowScreen(ModeScreen& screen, framework::Pacing pacing);
  // Null on the start page alone, and while a screen is being built or removed.
  ModeScreen* CurrentScreen() const { return current_; }
  bool MayDropText();
  void OverviewBuild();

  framework::MainWindow& Window() const { return window_; }
  ScreenElements& Elements() { return elements_; }
  const records::DataFolders& Folders() const { return folders_; }

 private:
  // Runs what the row does as a command, once the list has finished with the click.
  void Route(RecordList& list, void (ScreenHost::*open)(const std::optional<ListRow>&));
  void OpenOverviewRow(const std::optional<ListRow>& row);
  void OpenListRow(const std::optional<ListRow>& row);

  framework::MainWindow& window_;
  records::DataFolders folders_;
  ScreenElements elements_;
  std::vector<std::unique_ptr<ModeScreen>> screens_;
  ModeScreen* current_ = nullptr;
};

}  // namespace tavlo
