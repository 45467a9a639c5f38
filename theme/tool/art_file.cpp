#include "art_file.h"

#include "platform/base/text.h"
#include "platform/files/file_io.h"
#include "platform/launch/command_line.h"

namespace theme {

Result<std::vector<ArtLine>> ReadArtFile(const platform::Path& file) {
  std::vector<ArtLine> lines;
  int number = 0;
  for (const QString& text : platform::SplitLines(TRY(platform::ReadTextFile(file)))) {
    ArtLine line{platform::PathText(file) + ':' + QString::number(++number), platform::SplitParameters(text)};
    if (line.words.isEmpty() || line.words.front().startsWith('#')) continue;
    (text.startsWith(' ') && !lines.empty() ? lines.back().drawing : lines).push_back(std::move(line));
  }
  return lines;
}

}  // namespace theme
