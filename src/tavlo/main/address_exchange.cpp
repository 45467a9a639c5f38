#include "tavlo/main/address_exchange.h"

#include <QProgressDialog>

#include "framework/messages.h"
#include "framework/pause.h"
#include "platform/base/log.h"
#include "tavlo/main/import_dialog.h"

namespace tavlo {

using namespace framework;
using namespace std::chrono_literals;
using platform::Path;

namespace {

std::optional<Path> AskForFile(MainWindow& window, const QString& prompt_key) {
  const Path documents = window.TheSuite().Registry().Folder(platform::ShellFolder::Personal);
  const QString answer = AskText(
      &window, {window.TheSkin().Text("ADDRESS", prompt_key), platform::PathText(documents / "qorin-addressbook.csv")});
  return answer.isEmpty() ? std::nullopt : std::optional(documents / platform::PathFromText(answer));
}

bool ShowFailure(MainWindow& window, const Result<void>& result) {
  // A full disk is said first, as every save says it: the skin's words would blame the file, which was read.
  if (!result && (result.Failure().code == ENOSPC || result.Failure().code == EDQUOT)) {
    platform::WarnOnFailure(result);
    ShowMessage(&window, result.Failure().message, QMessageBox::Warning);
    return true;
  }
  return !Succeeded(&window, result, window.TheSkin().Text("ADDRESS", "textfileerror"));
}

Result<void> WithProgress(MainWindow& window, const QString& text, const std::function<Result<void>()>& work) {
  QProgressDialog progress(text, QString(), 0, 0, &window);
  progress.setWindowTitle(kSuiteName);
  progress.setModal(true);
  QTimer::singleShot(200ms, &progress, &QWidget::show);
  return RunInBackground(work);
}

}  // namespace

void AddressImport(MainWindow& window, const Path& address_folder) {
  const auto file = AskForFile(window, "textimport");
  if (!file) return;
  const auto table = records::ReadCsv(*file);
  if (ShowFailure(window, table)) return;
  frmImport dialog(window, table->header);
  if (!dialog.ShowModal()) return;
  const auto import = [&, mapping = dialog.Mapping()] {
    return records::AddAddresses(address_folder, records::MapRows(*table, mapping));
  };
  ShowFailure(window, WithProgress(window, "Importing addresses…", import));
}

void AddressExport(MainWindow& window, const Path& address_folder) {
  const auto file = AskForFile(window, "textexport");
  if (!file) return;
  const auto write = [&, header = window.TheSkin().Text("ADDRESS", "exportstring")] {
    return records::ExportAddresses(address_folder, header, *file);
  };
  ShowFailure(window, WithProgress(window, "Exporting addresses…", write));
}

}  // namespace tavlo
