// Getting a printer, and printing on it page by page.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/base/result.h"

namespace platform {

inline constexpr int kPrinterDotsPerInch = 300;

// The default printer; without one, what the user chooses in the print dialog. Null when that is cancelled.
std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent);

// Where there is no print queue, the print dialog offers a file, which the toolkit would put in the current folder: the
// suite's, which is hidden. The documents folder is proposed instead.
void ProposeFileInDocuments(QPrinter& printer);
// What to tell the user once a printout went into a file; "" when it went to a printer.
QString PrintedFileText(const QPrinter& printer);

// The family where it is installed, otherwise the nearest that is.
QFont PrinterFont(const QString& family, int points);

class PrintedPages {
 public:
  // A file always takes all pages at once, for each job would replace the one before.
  enum class Jobs { OneForEachPage, OneForAll };
  explicit PrintedPages(QPrinter& printer, Jobs jobs = Jobs::OneForEachPage) : printer_(printer), jobs_(jobs) {}

  // Before every page, the first included. The painter's settings do not outlast it.
  Result<void> NewPage();
  Result<void> Finish();

  QPainter& Painter() { return painter_; }
  // The printable area, in the printer's dots.
  QSize Size() const { return {printer_.width(), printer_.height()}; }

 private:
  Error Failure() const;

  QPrinter& printer_;
  Jobs jobs_;
  QPainter painter_;
};

}  // namespace platform
