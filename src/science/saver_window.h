// The screen saver: a random slideshow of the items, over the whole screen, until a key or a mouse button is released.
#pragma once

#include "science/item_screen.h"

namespace science {

class SaverWindow : public ItemScreen {
 public:
  explicit SaverWindow(framework::Suite& suite);

 private:
  void PlaceWindow() override;
  void AfterLayout() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  void ShowSomeItem();

  QTimer tmrSaver_;
  bool pressed_ = false;
};

}  // namespace science
