#include "platform/print/printer.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include "platform/settings/folders.h"

namespace platform {

std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Without a default printer the toolkit would print nowhere, and say nothing.
  if (QPrinterInfo::defaultPrinterName().isEmpty()) {
    ProposeFileInDocuments(*printer);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
  }
  printer->setResolution(kPrinterDotsPerInch);
  return printer;
}

void ProposeFileInDocuments(QPrinter& printer) {
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    printer.setOutputFileName(PathText(DocumentsFolder() / "print.pdf"));
  }
}

QString PrintedFileText(const QPrinter& printer) {
  const QString file = printer.outputFileName();
  return file.isEmpty() ? QString() : "The printout was saved as " + file;
}

QFont PrinterFont(const QString& family, int points) {
  static const QHash<QString, QStringList> kNearest = {
      {"Arial", {"Liberation Sans", "DejaVu Sans"}},
      {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"Haettenschweiler", {"Liberation Sans Narrow", "DejaVu Sans Condensed"}},
      {"Times", {"Liberation Serif", "DejaVu Serif"}},
  };
  return QFont(QStringList{family} + kNearest.value(family), points);
}

Result<void> PrintedPages::NewPage() {
  if (painter_.isActive() && (jobs_ == Jobs::OneForAll || !printer_.outputFileName().isEmpty())) {
    if (!printer_.newPage()) return Failure();
    return {};
  }
  TRY(Finish());
  if (!painter_.begin(&printer_)) return Failure();
  return {};
}

Result<void> PrintedPages::Finish() {
  if (painter_.isActive() && (!painter_.end() || printer_.printerState() == QPrinter::Error)) return Failure();
  return {};
}

Error PrintedPages::Failure() const {
  const QString file = printer_.outputFileName();
  return {file.isEmpty() ? printer_.printerName() + ": the printer refused the job" : file + ": cannot be written"};
}

}  // namespace platform
