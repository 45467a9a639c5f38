#include "spoken_words.h"

#include <QRegularExpression>

#include "framework/theme_buttons.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"

namespace theme {

using namespace platform;

Result<void> ListSpokenWords(const Path& page, const Path& theme_folder) {
  const SuitePath folder(theme_folder);
  const framework::SpokenWords words(folder);
  const QString written = TRY(ReadTextFile(page));
  QString text = written;
  for (const auto& mark : QRegularExpression(R"(<!-- spoken words of (\w+) -->)").globalMatch(written)) {
    QString table = "<table>\n<tr><th width=\"50%\">Say<th>To click\n";
    for (const auto& entry : ReadSecurityEntries(framework::Skin(folder, mark.captured(1)))) {
      const QString word = words.Word(mark.captured(1), entry.number);
      if (!word.isEmpty())
        table += "<tr><td>" + word.toHtmlEscaped() + "<td>" + entry.text.section(' ', 1).toHtmlEscaped() + '\n';
    }
    text.replace(mark.captured(), table + "</table>");
  }
  return SaveFile(page, text.toUtf8(), {.sync = false});
}

}  // namespace theme
