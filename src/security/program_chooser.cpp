#include "security/program_chooser.h"

#include "framework/messages.h"
#include "security/chosen_command.h"

namespace security {

using framework::Skin;
using framework::Suite;
using platform::Path;
using platform::PathText;

frmSelect::frmSelect(Suite& suite, QWidget* parent, const QString& command)
    : SkinDialog(suite, parent, Skin(suite.ThemeFolder(), "Security"),
                 {Suite::TitleOf("Select"), "SELECT", {480, 400}}) {
  AddCommands({{"OK", [this] { AcceptSelection(); }}});
  const std::tuple<QWidget*, const char*, QRect> controls[] = {
      {&lists_.Drive1, "Drivelist", {16, 16, 220, 28}}, {&lists_.Dir1, "Dirlist", {16, 52, 220, 216}},
      {&lists_.File1, "Filelist", {244, 16, 220, 252}}, {&txtSel_, "InputBox", {16, 276, 448, 28}},
      {&txtSel2_, "ArgBox", {16, 312, 448, 28}},
  };
  for (const auto& [control, key, designed] : controls) {
    if (!PlaceByKey(*control, key)) control->setGeometry(designed);
  }

  const auto [program, arguments] = ChosenCommand::Split(command);
  txtSel_.setText(program);
  txtSel2_.setText(arguments);
  txtSel_.setFocus();
  const Path path = platform::PathFromText(program);
  if (path.is_absolute() && lists_.ShowFolder(path.parent_path())) {
    lists_.File1.setCurrentItem(lists_.File1.findItems(PathText(path.filename()), Qt::MatchExactly).value(0));
  } else if (!lists_.ShowFolder(suite.ProgramDir().Resolve())) {
    lists_.ShowFolder("/");
  }

  // Not the current row: a list takes its first row for that as soon as it gets the keyboard.
  connect(&lists_.File1, &QListWidget::itemSelectionChanged, this, &frmSelect::ChooseFile);
  connect(&lists_.File1, &QListWidget::itemClicked, this, &frmSelect::ChooseFile);
}

QString frmSelect::InputText() const {
  return result() == Accepted ? ChosenCommand{txtSel_.text(), txtSel2_.text()}.Joined() : QString();
}

void frmSelect::AcceptSelection() {
  if (ChosenCommand{txtSel_.text(), txtSel2_.text()}.ReadsBack()) return accept();
  framework::ShowMessage(this,
                         "A program whose name holds a blank cannot also hold a quotation mark (\"), nor begin with "
                         "one: it would be stored as another program. Rename the program, or choose another.",
                         QMessageBox::Warning);
}

void frmSelect::ChooseFile() {
  if (const auto file = lists_.CurrentFile()) txtSel_.setText(PathText(*file));
}

}  // namespace security
