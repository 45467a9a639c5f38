#include "browser/side_panel.h"

#include "browser/panel_places.h"
#include "browser/skin_pictures.h"
#include "framework/messages.h"
#include "framework/skin_fields.h"
#include "platform/files/file_io.h"

namespace browser {

using namespace framework;

namespace {

constexpr PanelPlaces kDesignPlaces = {{8, 96, 240, 400}, {}, {0, 32, 240, 368}, {216, 4, 24, 24}};

}  // namespace

SidePanel::SidePanel(MainWindow& window, const History& history)
    : QWidget(&window),
      window_(window),
      history_(history),
      imgLiHi_(this, window.TheSuite(), {.picture = window.TheSkin().Text("DEFAULT", "LiHiDel"), .command = "LiHiDel"},
               PictureByKey(window.TheSuite(), window.TheSkin(), "LiHiDel")) {
  hide();
  setAutoFillBackground(true);
  picture_.SetStretch(false);
  lstLiHi_.setAccessibleName("LiHi");
  lstLiHi_.setFocusPolicy(Qt::NoFocus);
  lstLiHi_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Place();
  connect(&lstLiHi_, &QListWidget::clicked, this,
          [this](const QModelIndex& line) { window_.RunExclusively([this, row = line.row()] { OpenLine(row); }); });
  connect(&imgLiHi_, &SkinButton::clicked, this, [this] { window_.RunExclusively([this] { DeleteSelected(); }); });
}

void SidePanel::Toggle(PanelMode mode) {
  mode_ = mode == mode_ ? PanelMode::Closed : mode;
  if (mode_ == PanelMode::Closed) return hide();
  const bool links = mode_ == PanelMode::Links;
  picture_.SetPicture(PictureByKey(window_.TheSuite(), window_.TheSkin(), links ? "Links" : "History"));
  imgLiHi_.setVisible(links);
  if (links) favorites_.emplace(window_.TheSuite().Registry().Folder(platform::ShellFolder::Favorites));
  RefreshLinks();
  RefreshHistory();
  raise();
  show();
}

void SidePanel::RefreshLinks() {
  if (mode_ == PanelMode::Links) FillLinksList(favorites_->ShownFolder());
}

void SidePanel::RefreshHistory() {
  if (mode_ != PanelMode::History) return;
  lstLiHi_.clear();
  lstLiHi_.addItems(history_.Addresses());
}

void SidePanel::Place() {
  const Fields fields(window_.TheSkin().Text("DEFAULT", "LiHi"));
  const auto written = PanelPlaces::FromFields(fields, window_.size());
  const PanelPlaces places = written.value_or(kDesignPlaces);
  setGeometry(places.panel);
  picture_.setGeometry(rect());
  lstLiHi_.setGeometry(places.list);
  imgLiHi_.setGeometry(places.delete_image);
  if (!written) return;
  page_area_ = places.BrowserAreaWithPanel;
  if (auto look = Look::FromFields(fields, field::browser_panel::kListLook)) {
    look->font_size = LeadingNumber(fields.Text(field::browser_panel::kListFontSize));
    look->ApplyTo(lstLiHi_);
  }
}

void SidePanel::FillLinksList(const platform::Path& folder) {
  QStringList notes;
  links_ = favorites_->Show(folder, &notes);
  lstLiHi_.clear();
  for (const FavoriteEntry& link : links_)
    lstLiHi_.addItem(link.kind == FavoriteEntry::Kind::File ? link.name : '[' + link.name + ']');
  ShowNotes(&window_, notes);
}

void SidePanel::OpenLine(int row) {
  if (mode_ == PanelMode::History) return Q_EMIT Chosen(lstLiHi_.item(row)->text());
  const FavoriteEntry link = links_[row];
  if (link.kind != FavoriteEntry::Kind::File) return FillLinksList(link.path);
  Q_EMIT Chosen(ReadUrlFile(link.path));
}

void SidePanel::DeleteSelected() {
  if (lstLiHi_.selectedItems().isEmpty()) return;
  const FavoriteEntry link = links_[lstLiHi_.currentRow()];
  if (link.kind != FavoriteEntry::Kind::File) return;
  if (AskBeforeDestroying(&window_, "Are you sure to delete " + link.name) != QMessageBox::Yes) return;
  Succeeded(&window_, platform::RemoveFile(link.path), link.name + " could not be deleted.");
  RefreshLinks();
}

}  // namespace browser
