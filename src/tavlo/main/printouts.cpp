#include "tavlo/main/printouts.h"

#include "framework/messages.h"
#include "framework/picture.h"
#include "tavlo/records/agenda_views.h"

namespace tavlo {

using platform::PrintedPages;
using platform::PrinterFont;

namespace {

// In the printer's dots.
constexpr int kMargin = 25;
constexpr int kGap = 10;
constexpr int kFoot = 50;

constexpr int kDaysInColumn = 16;

QFont HeadingFont(int points = 24) { return PrinterFont("Haettenschweiler", points); }

int WidthOf(const QPainter& painter, const QString& text) { return painter.fontMetrics().horizontalAdvance(text); }

// The place is the text's top left corner.
void PrintAt(QPainter& painter, int x, int y, const QString& text) {
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

// Returns the top of the page's body, and leaves the heading's font set.
Result<int> StartPage(PrintedPages& pages, const QString& title) {
  TRY(pages.NewPage());
  QPainter& painter = pages.Painter();
  painter.setFont(HeadingFont());
  PrintAt(painter, kMargin, kMargin, "QORIN DAVERIZE");
  PrintAt(painter, pages.Size().width() - kMargin - WidthOf(painter, title), kMargin, title);
  return kMargin + painter.fontMetrics().height() + kGap;
}

Result<void> PrintRows(QPrinter& printer, const QString& title, const QStringList& rows, const QFont& first_font,
                       const QFont& later_font) {
  PrintedPages pages(printer);
  QPainter& painter = pages.Painter();
  const int top = TRY(StartPage(pages, title));
  painter.setFont(first_font);
  const int step = std::max(painter.fontMetrics().height() * 6 / 5, 1);
  const int rows_on_page = std::max((pages.Size().height() - top) / step - 1, 1);
  for (int row = 0; row < rows.size(); ++row) {
    if (row > 0 && row % rows_on_page == 0) {
      TRY(StartPage(pages, title));
      painter.setFont(later_font);
    }
    PrintAt(painter, kMargin, top + step * (row % rows_on_page + 1), rows[row]);
  }
  return pages.Finish();
}

Result<void> PrintMonth(PrintedPages& pages, const MonthPage& month) {
  QPainter& painter = pages.Painter();
  const int top = TRY(StartPage(pages, month.heading.toUpper()));
  const int width = pages.Size().width() - 2 * kMargin;
  // On a page that lies on its side the picture gives way, or it would leave no room for the days.
  const int height = std::min(width * 3 / 4, pages.Size().height() * 3 / 5);
  const QRect picture(kMargin, top, std::min(width, (height + 1) * 4 / 3), height);
  painter.drawPixmap(picture, framework::LoadPicture(month.picture).ValueOr({}));

  const int table_top = top + height + kGap;
  const int step = (pages.Size().height() - table_top - kFoot) / kDaysInColumn;
  const int note_offset = WidthOf(painter, "999");
  const int note_width = width / 2 - WidthOf(painter, "9999");
  for (int day = 1; day <= month.days; ++day) {
    const bool right = day > kDaysInColumn;
    const int x = kMargin + (right ? width / 2 : 0);
    const int y = table_top + step * ((day - 1) % kDaysInColumn);
    const QString number = QString::number(day);
    painter.setFont(HeadingFont(12));
    PrintAt(painter, x + WidthOf(painter, "99") - WidthOf(painter, number), y, number);

    if (!month.notes.contains(day)) continue;
    QString note = right ? month.notes.at(day).trimmed() : month.notes.at(day);
    painter.setFont(PrinterFont("Arial", 10));
    while (!note.isEmpty() && (WidthOf(painter, note) > note_width || note.back().isHighSurrogate())) note.chop(1);
    PrintAt(painter, x + note_offset, y, note);
  }
  return {};
}

}  // namespace

void Print(QWidget* parent, const std::function<Result<void>(QPrinter&)>& printout) {
  const auto printer = platform::ChoosePrinter(parent);
  if (!printer || !framework::Succeeded(parent, printout(*printer), "This could not be printed.")) return;
  if (const QString told = platform::PrintedFileText(*printer); !told.isEmpty()) framework::ShowMessage(parent, told);
}

Result<void> AgendaPrintItem(QPrinter& printer, const QString& title, const records::AgendaItem& item) {
  const QFont font = PrinterFont("Courier New", 10);
  return PrintRows(printer, title, records::ItemPrintRows(item), font, font);
}

Result<void> AgendaPrintList(QPrinter& printer, const QString& title, const QStringList& rows) {
  return PrintRows(printer, title, rows, PrinterFont("Courier New", 12), PrinterFont("Times", 12));
}

Result<void> CalendarPrint(QPrinter& printer, const std::vector<MonthPage>& months) {
  PrintedPages pages(printer);
  for (const MonthPage& month : months) TRY(PrintMonth(pages, month));
  return pages.Finish();
}

}  // namespace tavlo
