#include "platform/web/engine/printing.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/files/atomic_file.h"
#include "platform/print/printer.h"

namespace platform {
namespace {

using Failed = std::function<void(const Error&)>;
using Told = std::function<void(const QString&)>;

constexpr QMarginsF kMarginsInMillimetres(12, 12, 12, 12);

Error NotPrinted() { return {"The page could not be printed."}; }

// The engine's own PDF keeps the text as text; by way of a printer every page would become a picture.
void PrintToFile(QWebEngineView& view, const QPrinter& printer, const Failed& failed, const Told& tell) {
  const auto save = [alive = QPointer(&view), failed, tell, file = PathFromText(printer.outputFileName()),
                     told = PrintedFileText(printer)](const QByteArray& document) {
    const Result<void> saved = document.isEmpty() ? NotPrinted() : SaveFile(file, document);
    if (!alive) return;
    saved ? tell(told) : failed(saved.Failure());
  };
  view.printToPdf(save, printer.pageLayout(), printer.pageRanges());
}

// A thread of the engine uses the printer until it reports, so the printer must not go with the view.
void PrintToPaper(QWebEngineView& view, QPrinter* printer, const Failed& failed) {
  const auto finish = [printer, failed](bool printed) {
    delete printer;
    if (!printed) failed(NotPrinted());
  };
  QObject::connect(&view, &QWebEngineView::printFinished, &view, finish, Qt::SingleShotConnection);
  view.print(printer);
}

}  // namespace

void PrintWithDialog(QWebEngineView& view, PageBoxes& boxes, const Failed& failed, const Told& tell) {
  auto printer = std::make_unique<QPrinter>();
  printer->setResolution(kPrinterDotsPerInch);
  printer->setPageMargins(kMarginsInMillimetres, QPageLayout::Millimeter);
  ProposeFileInDocuments(*printer);
  QPrintDialog dialog(printer.get(), view.window());
  boxes.HoldWhileOpen(dialog);
  if (dialog.result() != QDialog::Accepted || boxes.Closed()) return;
  if (printer->outputFormat() == QPrinter::PdfFormat) return PrintToFile(view, *printer, failed, tell);
  PrintToPaper(view, printer.release(), failed);
}

}  // namespace platform
