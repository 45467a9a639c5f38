#include "viewer/overview_page.h"

#include "platform/base/text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"

namespace viewer {

using namespace platform;

namespace {

constexpr int kCellsInRow = 5;

constexpr auto kHead =
    "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n"
    "<BODY BGCOLOR=#000000 TEXT=#FFFFFF VLINK=#FFFFFF ALINK=#FFFFFF LINK=#FFFFFF>\r\n"
    "<CENTER>\r\n<TABLE BORDER=0 CELLSPACING=10>\r\n<TR>\r\n";
constexpr auto kFoot = "</TR>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n\r\n\r\n";

// The page declares no encoding, so it is read as Windows-1252.
QByteArray Markup(const QString& text) {
  QByteArray bytes;
  for (const char32_t character : text.toHtmlEscaped().toUcs4()) {
    bytes += ToWindows1252(QString::fromUcs4(&character, 1)).value_or("&#" + QByteArray::number(character) + ';');
  }
  return bytes;
}

// Blanks and letters stay. Encoded is what would give the address another meaning, and a name that is no text.
QByteArray Link(const FolderEntry& folder) {
  const QByteArray name = folder.path.filename().c_str();
  if (folder.name.toUtf8() != name) return name.toPercentEncoding();
  QString link;
  for (const QChar character : folder.name) {
    const bool special = character < u' ' || QStringView(u"%#?:\\").contains(character);
    link += special ? QString(QByteArray(1, character.toLatin1()).toPercentEncoding()) : QString(character);
  }
  return Markup(link);
}

QByteArray Cell(const FolderEntry& folder) {
  const QByteArray link = Link(folder);
  return R"(<TD ALIGN=CENTER><FONT FACE="Haettenschweiler" SIZE=5><A HREF=")" + link +
         R"(/index.htm"><IMG BORDER=0 WIDTH=200 HEIGHT=200 SRC=")" + link + R"(/index.gif"><br>)" +
         Markup(folder.name.toUpper()) + "</A></TD>\r\n";
}

}  // namespace

Result<void> WriteOverviewPage(const SuitePath& document_folder) {
  const Path folder = document_folder.Resolve();
  TRY(MakeFolder(folder));
  QByteArray page = kHead;
  int cells = 0;
  for (const FolderEntry& entry : TRY(ListFolder(folder))) {
    if (!entry.is_folder) continue;
    if (cells > 0 && cells % kCellsInRow == 0) page += "</TR>\r\n<TR>\r\n";
    page += Cell(entry);
    ++cells;
  }
  // Every start writes it anew, so it need not survive a power cut.
  return SaveFile((document_folder / kOverviewPage).Resolve(), page + kFoot, {.sync = false});
}

}  // namespace viewer
