// The panel that the bar's buttons open: the run box, Quick Launch, the start menu or the task list. It closes when its
// job is done, or when the pointer leaves it to the left, the top or the right.
#pragma once

#include "framework/skin_dialog.h"
#include "platform/desktop/pointer_fence.h"
#include "shell/run_box.h"
#include "shell/start_menu.h"

namespace shell {

enum class ActionMode { Execute, Quick, Start, Task };

class frmAction : public framework::SkinDialog {
 public:
  // `shift` is how far the bar stands from the place that its skin gives it.
  frmAction(framework::Suite& suite, QWidget& bar, const framework::Skin& skin, ActionMode mode,
            platform::InstalledApplications& applications, QPoint shift);

 protected:
  void AfterLayout() override;
  void PlaceWindow() override;
  void BusyChanged(bool busy) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Result<void> PlaceFixedControl(const framework::LayoutEntry& entry);
  void CloseOnLeaving();

  void Confirm();
  void RunTypedCommand();
  void OpenSelectedRow();
  void OpenFindWindow();
  void ShowStartFolder(const platform::Path& folder);
  void ShowRows(ActionRows rows);

  ActionMode mode_;
  platform::InstalledApplications& applications_;
  QPoint shift_;
  RunBox cmdExecute_{this};
  QListWidget lstAction_{this};
  ActionRows rows_;
  std::optional<StartMenu> start_menu_;
  std::optional<platform::PointerFence> outside_;
};

}  // namespace shell
