// What the database's window and the screen saver share: the layout kinds, the categories, and the showing of an item.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "framework/main_window.h"
#include "science/item_list.h"
#include "science/media_view.h"

namespace science {

// The category that a button's command loads: "LOADPlanets" gives "Planets".
std::optional<QString> LoadedCategory(const QString& command);

class ItemScreen : public framework::MainWindow {
 public:
  // In the order of their buttons.
  const QStringList& Categories() const { return categories_; }
  // Refuses a name that is not one plain name inside the database folder (CheckCategoryName).
  Result<Path> CategoryFolder(const QString& category) const;
  QString GetSkinText(const QString& key) const { return TheSkin().Text("TEXT", key); }

  MediaPlayer& Player() { return player_; }
  // Null when the layout has none.
  MediaView* MediaArea() const { return media_area_; }

 protected:
  ItemScreen(framework::Suite& suite, framework::ProgramOptions options);

  // Makes the folders of the categories, and settles what a killed save left in them.
  void AfterLayout() override;
  void BeforeQuit() override;
  // Whatever failed in AfterLayout.
  const std::optional<Error>& FolderFailure() const { return folder_failure_; }
  // The buttons' categories whose names CheckCategoryName refused; they have no folder and are no category.
  const std::vector<Error>& RefusedCategories() const { return refused_categories_; }

  framework::SkinButton& CategoryButton(qsizetype category) const { return *category_buttons_[category]; }
  const Item& CurrentItem() const { return item_; }

  Result<void> ListCategory(const QString& category);
  void ShowItem(const Path& text_file);
  void ShowSelectedItem();
  // The sounds stay within reach.
  void ShowNoItem();
  // Not even the last item's sounds.
  void ClearItem();
  // A step of 1 is the next file, -1 the previous and 0 the current one; they wrap around.
  void ShowItemMedia(int step);
  void PlayItemSound(int step);
  void StopPlaying();

  // They stay hidden until an entry places them, so a layout may leave any of them out.
  QLineEdit txtSearch_{this};
  QWidget picMeter1_{this};
  ItemList lstBox_{this};

 private:
  // Places the first of `wanted` that has no place yet; further entries of the kind make controls that stay empty.
  template <typename Control>
  Result<void> PlaceNext(const framework::LayoutEntry& entry, std::initializer_list<Control*> wanted);
  Result<void> PlaceSearchBox(const framework::LayoutEntry& entry);
  Result<void> PlaceMediaArea(const framework::LayoutEntry& entry);
  Result<void> PlaceButton(const framework::LayoutEntry& entry);
  std::array<QWidget*, 6> OwnControls();

  QPlainTextEdit txtBox_{this};
  QLabel media_name_{this};
  QLabel sound_name_{this};
  QPointer<MediaView> media_area_;
  MediaPlayer player_;
  QStringList categories_;
  std::vector<QPointer<framework::SkinButton>> category_buttons_;
  Item item_;
  int media_index_ = 0;
  int sound_index_ = 0;
  std::optional<Error> folder_failure_;
  std::vector<Error> refused_categories_;
};

}  // namespace science
