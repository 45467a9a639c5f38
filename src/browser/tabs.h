// The ten tabs and their pictures. A free tab has no page, and so no renderer; it gets one when it is first used.
#pragma once

#include <QStackedWidget>
#include <array>

#include "framework/layout.h"
#include "platform/web/web_page.h"

namespace browser {

class Tabs : public QObject {
  Q_OBJECT

 public:
  static constexpr int kCount = 10;
  // Makes the page of that tab, in the frame.
  using PageMaker = std::function<platform::WebPage*(int tab)>;

  Tabs(QStackedWidget& frame, PageMaker make_page) : frame_(frame), make_page_(std::move(make_page)) {}

  void LoadPictures(const framework::Suite& suite, const framework::Skin& skin);
  // The kind "P": the names WEBBROWSER0 to WEBBROWSER9 make a tab's picture, any other a plain one.
  Result<void> AddPicture(framework::Layout& layout, const framework::LayoutEntry& entry);
  void Repaint();

  int Shown() const { return shown_; }
  platform::WebPage& ShownPage() const { return *pages_[shown_]; }
  bool TabUsed(int tab) const { return pages_[tab]; }

  void Show(int tab);
  // Frees a tab that is not shown.
  void CloseTab(int tab);
  // That of the first free tab, or else of the last one. It is not brought forward.
  platform::WebPage& PageForNewWindow();

 Q_SIGNALS:
  void PictureClicked(int tab);

 private:
  platform::WebPage& Use(int tab);
  const QPixmap& PictureOf(int tab) const;

  QStackedWidget& frame_;
  PageMaker make_page_;
  std::array<platform::WebPage*, kCount> pages_{};
  std::array<QPointer<framework::SkinPicture>, kCount> pictures_;
  QPixmap default_;
  QPixmap active_;
  QPixmap loading_;
  QPixmap loaded_;
  int shown_ = 0;
};

}  // namespace browser
