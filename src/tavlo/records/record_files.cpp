#include "tavlo/records/record_files.h"

#include "platform/base/log.h"
#include "platform/files/file_io.h"

namespace records {

using namespace platform;

ListedRecords ListRecords(const Path& folder, const std::function<std::optional<QString>(const QString&)>& summarise) {
  auto files = ListFiles(folder);
  WarnOnFailure(files);
  ListedRecords listed;
  if (!files) return listed;
  for (FolderEntry& file : *files) {
    const auto content = ReadTextFile(file.path);
    WarnOnFailure(content);
    if (auto text = content ? summarise(*content) : std::nullopt) listed.push_back({std::move(file.path), *text});
  }
  return listed;
}

ListedRecords SortedByText(ListedRecords listed) {
  // Folded once for each record rather than once for each comparison.
  std::vector<std::pair<QString, size_t>> order;
  for (const ListedRecord& record : listed) order.emplace_back(record.text.toCaseFolded(), order.size());
  std::ranges::sort(order);
  ListedRecords sorted;
  sorted.reserve(listed.size());
  for (const auto& [text, index] : order) sorted.push_back(std::move(listed[index]));
  return sorted;
}

QString LineOf(QStringView text, int number) {
  for (QStringView line : text.tokenize(u'\n')) {
    if (number-- == 0) return (line.endsWith('\r') ? line.chopped(1) : line).toString();
  }
  return {};
}

QString AsOneLine(QString text) { return text.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' '); }

Result<Path> CreateRecord(const Path& folder, const std::function<QString(int)>& name, const QString& content,
                          bool sync) {
  for (int attempt = 0;; ++attempt) {
    const Path file = folder / PathFromText(name(attempt));
    if (FileExists(file)) continue;
    const auto saved = SaveTextFile(file, content, {.replace = false, .sync = sync});
    if (saved) return file;
    if (saved.Failure().code != EEXIST) return saved.Failure();
  }
}

}  // namespace records
