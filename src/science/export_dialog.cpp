#include "science/export_dialog.h"

#include "framework/messages.h"
#include "science/zip_files.h"

namespace science {

using platform::PathFromText;

frmExport::frmExport(ItemScreen& screen) : TransferDialog(screen, "Export") { Restart(); }

void frmExport::Restart() {
  SetHeader("exportcategory");
  ShowCategories();
}

void frmExport::Continue() {
  const auto category = ChosenCategory();
  if (!category) return;
  category_ = *category;
  SetHeader("exportfiles");
  const auto folder = Screen().CategoryFolder(category_);
  if (!folder) return ShowFailure(folder.Failure());
  auto texts = platform::ListFiles(*folder, ".txt");
  if (!texts) return ShowFailure(texts.Failure());
  SortInFolderOrder(*texts);
  QStringList names;
  for (const auto& text : *texts) names << text.name;
  ShowFiles(names);
}

void frmExport::Transfer() {
  const Path documents = Screen().TheSuite().Registry().Folder(platform::ShellFolder::Personal);
  const QString answer =
      framework::AskText(this, {.text = Screen().GetSkinText("exportzipfile"),
                                .suggestion = platform::PathText(documents / PathFromText(category_ + ".zip"))});
  if (answer.isEmpty()) return;
  // A bare name lands among the documents too, and the import lists only what ends in ".zip".
  Path archive = documents / PathFromText(answer);
  if (!archive.has_extension() && archive.has_filename()) archive += ".zip";
  Run([&, folder = Screen().CategoryFolder(category_), items = ChosenFiles()](const Report& report) -> Result<void> {
    return ZipFiles(archive, TRY(FilesToExport(TRY(folder), items)), report);
  });
}

}  // namespace science
