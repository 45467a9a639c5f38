// The bar whose width shows how far a listing, a copy or a deletion has come, and the way such work is run.
#pragma once

#include "filemanager/progress.h"
#include "framework/main_window.h"
#include "framework/pause.h"

namespace filemanager {

class ProgressBar : public QWidget {
 public:
  explicit ProgressBar(framework::MainWindow& owner);

  // By the skin's key `Bar`; without it there is no bar.
  void Place();

  // Hands `work` a Progress and runs it off the window's thread. The end of the program stops it with ECANCELED.
  template <typename Work>
  auto Follow(Work work) {
    const Progress progress = Begin();
    auto result = framework::RunInBackground([&] { return work(progress); });
    Finish();
    return result;
  }

 private:
  Progress Begin();
  void Finish();
  void StepProgress(double share);

  framework::MainWindow& owner_;
  int bar_width_ = 0;
  std::atomic<bool> stopping_ = false;
};

}  // namespace filemanager
