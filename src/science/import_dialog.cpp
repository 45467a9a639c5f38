#include "science/import_dialog.h"

#include "framework/messages.h"
#include "platform/base/text.h"

namespace science {

using namespace framework;

namespace {

// For the working thread, which waits for the answer.
template <typename Question>
auto AskOnThreadOf(QObject* window, Question question) {
  decltype(question()) answer{};
  QMetaObject::invokeMethod(window, question, Qt::BlockingQueuedConnection, &answer);
  return answer;
}

}  // namespace

frmImport::frmImport(ItemScreen& screen, bool& password_refused)
    : TransferDialog(screen, "Import"), password_refused_(password_refused) {
  Place(chooser_.Dir1, "Folders", {8, 32, 281, 242});
  Place(chooser_.Drive1, "Drive", {8, 281, 281, 28});
  Place(chooser_.File1, "Archives", {296, 32, 297, 277});
  std::error_code ignored;
  if (!chooser_.ShowFolder(std::filesystem::current_path(ignored))) chooser_.ShowFolder("/");
  Restart();
}

void frmImport::Restart() {
  SetHeader("importarchive");
  Enter(Step::Archive);
  SetChooserVisible(true);
  chooser_.Dir1.setFocus();
}

void frmImport::Continue() {
  if (CurrentStep() == Step::Archive) {
    if (chooser_.File1.selectedItems().isEmpty()) return;
    archive_ = *chooser_.CurrentFile();
    // A damaged archive is said to be so before it is given a category.
    if (const auto archive = OpenArchive(archive_); !archive) return ShowFailure(archive.Failure());
    SetChooserVisible(false);
    SetHeader("importcategory");
    return ShowCategories();
  }
  const auto category = ChosenCategory();
  if (!category) return;
  category_ = *category;
  SetHeader("importfiles");
  const auto members = ListMembers(archive_);
  members ? ShowFiles(*members) : ShowFailure(members.Failure());
}

void frmImport::Transfer() {
  const UnzipQuestions ask{
      .replace = [this](const QString& member) { return AskOnThreadOf(this, [&] { return AskToReplace(member); }); },
      .password = [this](bool wrong) { return AskOnThreadOf(this, [this, wrong] { return AskForPassword(wrong); }); }};
  Run([&, members = ChosenFiles(), folder = Screen().CategoryFolder(category_)](const Report& report) -> Result<void> {
    return UnzipArchive(archive_, members, TRY(folder), ask, report);
  });
}

void frmImport::SetChooserVisible(bool visible) {
  chooser_.Drive1.setVisible(visible);
  chooser_.Dir1.setVisible(visible);
  chooser_.File1.setVisible(visible);
}

Overwrite frmImport::AskToReplace(const QString& member) {
  const auto answer =
      AskBeforeDestroying(this, Screen().GetSkinText("unzipoverwrite") + ' ' + platform::Unmistakable(member) + '?',
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon,
                          Suite::TitleOf(Screen().GetSkinText("unzipalready")));
  if (answer == QMessageBox::Cancel) return Overwrite::NoneOfTheRest;
  return answer == QMessageBox::Yes ? Overwrite::Yes : Overwrite::No;
}

QString frmImport::AskForPassword(bool wrong) {
  if (password_refused_) return {};
  const QString question = Screen().GetSkinText("unzippassword");
  QString password = AskText(this, {.text = wrong ? "The password is wrong. " + question : question, .masked = true});
  password_refused_ = password.isEmpty();
  return password;
}

}  // namespace science
