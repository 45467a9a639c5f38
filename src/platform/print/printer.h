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

// The family where it is installed, otherwise the nearest that is.
QFont PrinterFont(const QString& family, int points);

// Each page reaches a printer as a job of its own. A file takes them all, for each job would replace the one before.
class PrintedPages {
 public:
  explicit PrintedPages(QPrinter& printer) : printer_(printer) {}

  // Before every page, the first included. The painter's settings do not outlast it.
  Result<void> NewPage();
  Result<void> Finish();

  QPainter& Painter() { return painter_; }
  // The printable area, in the printer's dots.
  QSize Size() const { return {printer_.width(), printer_.height()}; }

 private:
  Error Failure() const;

  QPrinter& printer_;
  QPainter painter_;
};

}  // namespace platform
