#include "science/item_index.h"

#include <QStringList>
#include <atomic>
#include <future>
#include <span>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/files/file_changes.h"
#include "science/item_changes.h"

namespace science {
namespace {

using Wanted = std::function<bool(const QString& line)>;

// As QString::toLower gives it, but in one quick pass over the plain ASCII that nearly every text is.
QString Lowered(const QString& text) {
  QString lowered(text.size(), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(lowered.data());
  for (const QChar character : text) {
    const char16_t code = character.unicode();
    if (code >= 0x80) return text.toLower();
    *out++ = code >= u'A' && code <= u'Z' ? code + (u'a' - u'A') : code;
  }
  return lowered;
}

Index ReadTexts(std::span<const platform::FolderEntry> files, const Wanted& wanted) {
  Index index;
  for (const auto& file : files) {
    auto text = ReadWholeFile(file.path);
    platform::WarnOnFailure(text);
    if (!text) continue;
    QString line = NormalizeSearchText(text.Take());
    if (wanted(line)) index.push_back({file.path, std::move(line)});
  }
  return index;
}

// The time goes into opening many small files, which several threads do side by side.
Index Collect(const Paths& folders, const Wanted& wanted) {
  constexpr size_t kThreads = 4;
  Listing texts;
  for (const Path& folder : folders) {
    if (auto listed = platform::ListFiles(folder, ".txt")) std::ranges::move(*listed, std::back_inserter(texts));
  }
  std::vector<std::future<Index>> shares;
  for (size_t share = 0; share < kThreads; ++share) {
    const std::span files(texts.begin() + texts.size() * share / kThreads,
                          texts.begin() + texts.size() * (share + 1) / kThreads);
    shares.push_back(std::async(std::launch::async, [files, &wanted] { return ReadTexts(files, wanted); }));
  }
  Index index;
  for (auto& share : shares) {
    Index found = share.get();
    std::ranges::move(found, std::back_inserter(index));
  }
  std::ranges::stable_sort(index, [](const IndexEntry& a, const IndexEntry& b) {
    return platform::CompareIgnoringCase(a.line, b.line) < 0;
  });
  return index;
}

}  // namespace

QString NormalizeSearchText(QString text) {
  for (const QChar separator : {u'\r', u'\n', u','}) text.replace(separator, u' ');
  return text;
}

Result<Index> LoadCategoryIndex(const Path& folder, QStringList* notes) {
  // Taking back a killed save writes too, so a link in the category's place is only read through.
  if (const auto held = HoldCategory(folder)) {
    const QStringList found = platform::TidyFolder(held->Through());
    if (notes) *notes += found;
  }
  TRY(platform::ListFiles(folder, ".txt"));
  return Collect({folder}, [](const QString&) { return true; });
}

Index SearchWords(const Paths& folders, const QString& query, const std::function<void(int)>& scanned) {
  const QStringList words = query.toLower().split(' ', Qt::SkipEmptyParts);
  std::atomic<int> count = 0;
  return Collect(folders, [&](const QString& line) {
    scanned(++count);
    const QString text = Lowered(line);
    return !text.isEmpty() && std::ranges::all_of(words, [&](const QString& word) { return text.contains(word); });
  });
}

}  // namespace science
