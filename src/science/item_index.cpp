#include "science/item_index.h"

#include "platform/base/log.h"

namespace science {
namespace {

Index Collect(const Paths& folders, const std::function<bool(const QString& line)>& wanted) {
  Index index;
  for (const Path& folder : folders) {
    auto texts = platform::ListFiles(folder, ".txt");
    if (!texts) continue;
    for (auto& file : *texts) {
      auto text = ReadWholeFile(file.path);
      platform::WarnOnFailure(text);
      if (!text) continue;
      QString line = NormalizeSearchText(text.Take());
      if (wanted(line)) index.push_back({std::move(file.path), std::move(line)});
    }
  }
  std::ranges::stable_sort(
      index, [](const IndexEntry& a, const IndexEntry& b) { return a.line.compare(b.line, Qt::CaseInsensitive) < 0; });
  return index;
}

}  // namespace

QString NormalizeSearchText(QString text) {
  for (const QChar separator : {u'\r', u'\n', u','}) text.replace(separator, u' ');
  return text;
}

Index LoadCategoryIndex(const Path& folder) {
  return Collect({folder}, [](const QString&) { return true; });
}

Index SearchWords(const Paths& folders, const QString& query, const std::function<void(int)>& scanned) {
  const QStringList words = query.toLower().split(' ', Qt::SkipEmptyParts);
  int count = 0;
  return Collect(folders, [&](const QString& line) {
    scanned(++count);
    const QString text = line.toLower();
    return !text.isEmpty() && std::ranges::all_of(words, [&](const QString& word) { return text.contains(word); });
  });
}

}  // namespace science
