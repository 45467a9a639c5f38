#include "filemanager/item_order.h"

#include <array>

namespace filemanager {
namespace {

// Renumbers ASCII so that blanks sort before punctuation, that before digits, and those before letters of either case.
constexpr auto kRanks = [] {
  std::array<char, 128> ranks{};
  const auto within = [](int code, char first, char last) { return code >= first && code <= last; };
  char next = 0;
  for (int code = 0; code < 128; ++code) {
    if (!within(code, '0', '9') && !within(code, 'A', 'Z') && !within(code, 'a', 'z')) ranks[code] = next++;
  }
  for (int code = '0'; code <= '9'; ++code) ranks[code] = next++;
  for (int letter = 0; letter < 26; ++letter) ranks['A' + letter] = ranks['a' + letter] = next++;
  return ranks;
}();

bool IsAscii(unsigned char byte) { return byte < kRanks.size(); }

void AppendKey(std::string& key, std::string_view text) {
  std::string folded;
  if (!std::ranges::all_of(text, IsAscii)) {
    // Taken apart, an accented letter sorts with its plain one.
    const QString decoded = QString::fromUtf8(text.data(), std::ssize(text));
    text = folded = decoded.normalized(QString::NormalizationForm_D).toCaseFolded().toStdString();
  }
  for (const char byte : text) key += IsAscii(byte) ? kRanks[byte] : byte;
}

std::string SortKey(const Item& item) {
  std::string key(1, static_cast<char>(item.kind));
  const NameParts parts = item.kind == ItemKind::Drive ? NameParts{item.name} : SplitName(item);
  AppendKey(key, parts.base);
  key += '\0';
  AppendKey(key, parts.extension);
  return key;
}

}  // namespace

void SortItems(Listing& listing, Qt::SortOrder order) {
  std::vector<std::pair<std::string, Item*>> keyed;
  keyed.reserve(listing.items.size());
  for (Item& item : listing.items) keyed.emplace_back(SortKey(item), &item);
  std::ranges::sort(keyed, [](const auto& a, const auto& b) {
    const int difference = a.first.compare(b.first);
    return difference != 0 ? difference < 0 : a.second->name < b.second->name;
  });
  if (order == Qt::DescendingOrder) std::reverse(keyed.begin() + !ParentOf(listing.folder).empty(), keyed.end());

  std::vector<Item> sorted;
  sorted.reserve(keyed.size());
  for (const auto& [key, item] : keyed) sorted.push_back(std::move(*item));
  listing.items = std::move(sorted);
}

}  // namespace filemanager
