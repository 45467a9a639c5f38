#include "tavlo/mail/screens/message_printout.h"

#include <QTextLayout>

#include "platform/base/text.h"

namespace tavlo {

using namespace platform;

namespace {

// Returns where the text begins.
qreal PrintHeading(QPainter& painter, const QRectF& body) {
  painter.setFont(PrinterFont("Haettenschweiler", 12));
  painter.drawText(body, Qt::AlignRight | Qt::AlignTop, "QORIN DAVERIZE");
  const qreal step = painter.fontMetrics().height();
  const qreal point = painter.device()->logicalDpiY() / 72.0;
  painter.fillRect(QRectF(body.left(), body.top() + 1.5 * step, body.width(), 0.75 * point), Qt::black);
  return body.top() + 2.5 * step;
}

}  // namespace

Result<void> PrintMessagePage(QPrinter& printer, const QString& text) {
  printer.setFullPage(true);
  PrintedPages pages(printer, PrintedPages::Jobs::OneForAll);
  TRY(pages.NewPage());
  const qreal inch = printer.resolution();
  const QRectF body = QRectF({}, pages.Size()).adjusted(inch, inch, -inch, -inch);
  qreal top = PrintHeading(pages.Painter(), body);

  QTextOption manner;
  manner.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  manner.setTabStopDistance(inch / 2);
  for (const QString& paragraph : SplitLines(text)) {
    QTextLayout layout(paragraph, PrinterFont("Courier New", 10), &printer);
    layout.setTextOption(manner);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    for (QTextLine line; (line = layout.createLine()).isValid();) line.setLineWidth(body.width());
    layout.endLayout();
    for (int number = 0; number < layout.lineCount(); ++number) {
      const QTextLine line = layout.lineAt(number);
      if (top + line.height() > body.bottom()) {
        TRY(pages.NewPage());
        top = body.top();
      }
      line.draw(&pages.Painter(), {body.left(), top});
      top += line.height();
    }
  }
  return pages.Finish();
}

}  // namespace tavlo
