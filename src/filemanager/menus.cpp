#include "filemanager/menus.h"

#include <QActionGroup>

namespace filemanager {
namespace {

// The command runs when the menu has gone.
QAction* AddEntry(QMenu& menu, const QString& caption, const std::function<void()>& command) {
  QAction* entry = menu.addAction(caption);
  QObject::connect(entry, &QAction::triggered, &menu, command, Qt::QueuedConnection);
  return entry;
}

// Entries of which at most one is checked.
template <typename Value>
void AddChoice(QMenu& menu, std::initializer_list<std::pair<const char*, Value>> choices, FileView& view,
               void (FileView::*choose)(Value)) {
  auto* group = new QActionGroup(&menu);
  for (const auto& [caption, value] : choices) {
    group->addAction(AddEntry(menu, caption, std::bind_front(choose, &view, value)))->setCheckable(true);
  }
}

}  // namespace

frmMenus::frmMenus(FileView& view, const MenuCommands& commands)
    : view_(view), mnuView_("View", view.window()), mnuItem_("Item", view.window()) {
  // A screen reader meets a pop-up menu only as it shows, and tells it by this name.
  for (QMenu* menu : {&mnuView_, &mnuItem_}) menu->setAccessibleName(menu->title());
  FillViewMenu(commands);
  AddEntry(mnuItem_, "Open", commands.open);
  for_files_and_folders_ = {AddEntry(mnuItem_, "Rename", [this] { view_.StartLabelEdit(); }),
                            AddEntry(mnuItem_, "Delete", commands.remove),
                            AddEntry(mnuItem_, "Put into CargoBay", commands.collect)};
  AddEntry(mnuItem_, "Properties", commands.properties);
}

void frmMenus::PopUp(bool on_item, QPoint where) {
  if (on_item) {
    PrepareItemMenu();
    mnuItem_.popup(where);
  } else {
    auto_arrange_->setEnabled(view_.Mode() < ViewMode::List);
    mnuView_.popup(where);
  }
}

void frmMenus::FillViewMenu(const MenuCommands& commands) {
  AddChoice<ViewMode>(mnuView_,
                      {{"La&rge Icons", ViewMode::LargeIcons},
                       {"S&mall Icons", ViewMode::SmallIcons},
                       {"&List", ViewMode::List},
                       {"&Details", ViewMode::Details}},
                      view_, &FileView::SwitchView);
  mnuView_.actions().front()->setChecked(true);
  mnuView_.addSeparator();

  QMenu& arrange = *mnuView_.addMenu("Arrange Icons");
  arrange.setAccessibleName(arrange.title());
  AddChoice<Qt::SortOrder>(arrange, {{"A&scending", Qt::AscendingOrder}, {"&Descending", Qt::DescendingOrder}}, view_,
                           &FileView::SetSortOrder);
  arrange.addSeparator();
  auto_arrange_ = AddEntry(arrange, "&Auto Arrange", [this] { view_.SetAutoArrange(auto_arrange_->isChecked()); });
  auto_arrange_->setCheckable(true);

  mnuView_.addSeparator();
  AddEntry(mnuView_, "Select &All", [this] { view_.Active().selectAll(); });
  mnuView_.addSeparator();
  AddEntry(mnuView_, "&Refresh", commands.refresh);
}

void frmMenus::PrepareItemMenu() {
  const auto row = view_.CurrentRow();
  for (QAction* entry : for_files_and_folders_) entry->setVisible(row && view_.Model().ItemAt(*row).IsFileOrFolder());
}

}  // namespace filemanager
