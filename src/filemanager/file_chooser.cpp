#include "filemanager/file_chooser.h"

#include "framework/label_text.h"

namespace filemanager {

frmFile::frmFile(framework::MainWindow& owner, const framework::Layout::Kinds& kinds)
    : SkinDialog(owner.TheSuite(), &owner, owner.TheSkin(),
                 {.caption = framework::Suite::TitleOf("File"),
                  .section = "FILEBOX",
                  .manner = owner.Manner(),
                  .default_command = "FILECOPY"}) {
  const auto choose = [this](FileOperation operation) {
    return [this, operation] {
      choice_ = operation;
      accept();
    };
  };
  AddKinds(kinds);
  AddCommands({
      {"FILECOPY", choose(FileOperation::Copy)},
      {"FILEMOVE", choose(FileOperation::Move)},
      {"FILESHORTCUT", choose(FileOperation::Shortcut)},
  });
}

std::optional<FileOperation> frmFile::Ask(const Path& source, const Path& target) {
  lines_ = {ShownText(source.native()), "copy / move / shortcut to", ShownText(target.native())};
  ShowModal();
  return choice_;
}

void frmFile::AfterLayout() {
  if (!PlaceByKey(lblInput_, "TextBox")) return lblInput_.hide();
  framework::ShowLabelText(lblInput_, lines_.join('\n'), Qt::ElideMiddle);
}

}  // namespace filemanager
