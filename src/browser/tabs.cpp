#include "browser/tabs.h"

#include <QRegularExpression>

#include "browser/skin_pictures.h"

namespace browser {

using namespace framework;

void Tabs::LoadPictures(const Suite& suite, const Skin& skin) {
  default_ = PictureByKey(suite, skin, "ColorPicDefault");
  active_ = PictureByKey(suite, skin, "ColorPicActive");
  loading_ = PictureByKey(suite, skin, "ColorPicLoading");
  loaded_ = PictureByKey(suite, skin, "ColorPicLoaded");
}

Result<void> Tabs::AddPicture(Layout& layout, const LayoutEntry& entry) {
  static const QRegularExpression kTabName("^WEBBROWSER([0-9])$", QRegularExpression::CaseInsensitiveOption);
  const auto name = kTabName.match(entry.Name());
  if (!name.hasMatch()) return layout.AddPicture(entry);
  const int tab = name.captured(1).toInt();
  SkinPicture* picture = TRY(layout.AddPicture(entry, default_));
  picture->SetClickable(true);
  pictures_[tab] = picture;
  connect(picture, &SkinPicture::Clicked, this,
          [this, picture, tab] { Q_EMIT PictureClicked(pictures_[tab] == picture ? tab : 0); });
  return {};
}

void Tabs::Repaint() {
  for (int tab = 0; tab < kCount; ++tab) {
    // Beside a web page, the smallest repaint composes the whole window anew.
    const QPixmap& picture = PictureOf(tab);
    if (pictures_[tab] && pictures_[tab]->Picture().cacheKey() != picture.cacheKey())
      pictures_[tab]->SetPicture(picture);
  }
}

void Tabs::Show(int tab) {
  frame_.setCurrentWidget(&Use(tab));
  shown_ = tab;
  Repaint();
}

void Tabs::CloseTab(int tab) {
  // A box of the page's may be waiting for an answer, the page with it: the page goes once that has returned.
  platform::WebPage* page = std::exchange(pages_[tab], nullptr);
  page->close();
  page->deleteLater();
  Repaint();
}

platform::WebPage& Tabs::PageForNewWindow() {
  int tab = 1;
  while (tab < kCount - 1 && TabUsed(tab)) ++tab;
  platform::WebPage& page = Use(tab);
  Repaint();
  return page;
}

platform::WebPage& Tabs::Use(int tab) {
  if (!TabUsed(tab)) pages_[tab] = make_page_(tab);
  return *pages_[tab];
}

const QPixmap& Tabs::PictureOf(int tab) const {
  if (!TabUsed(tab)) return default_;
  if (tab != shown_) return loaded_;
  return ShownPage().IsLoading() ? loading_ : active_;
}

}  // namespace browser
