// The panel beside the page, which lists the favourites or the history.
#pragma once

#include "browser/favorites.h"
#include "browser/folder_list.h"
#include "browser/history.h"
#include "framework/main_window.h"

namespace browser {

enum class PanelMode { Closed, Links, History };

class SidePanel : public QWidget {
  Q_OBJECT

 public:
  // Placed by the skin's key `LiHi`, for the size that the window has now.
  SidePanel(framework::MainWindow& window, const History& history);

  // Opens the panel in that mode or switches to it; closes it when it is in that mode already.
  void Toggle(PanelMode mode);
  // Where the pages make room for the panel; nothing while it is closed, or when the skin does not say.
  std::optional<QRect> BrowserAreaWithPanel() const { return mode_ == PanelMode::Closed ? std::nullopt : page_area_; }

  // Each does nothing in the other modes.
  void RefreshLinks();
  void RefreshHistory();

 Q_SIGNALS:
  void Chosen(const QString& address);

 private:
  void Place();
  void FillLinksList(const platform::Path& folder);
  void OpenLine(int row);
  void DeleteSelected();

  framework::MainWindow& window_;
  const History& history_;
  PanelMode mode_ = PanelMode::Closed;
  std::optional<QRect> page_area_;
  std::optional<Favorites> favorites_;
  std::vector<FavoriteEntry> links_;
  framework::SkinPicture picture_{this};
  FolderList lstLiHi_{this};
  framework::SkinButton imgLiHi_;
};

}  // namespace browser
