#include "science/ownership.h"

namespace science {
namespace {

// A longer name is the better claim; then the text's whole stem beats the part before its first dot, and then the
// exact spelling beats another.
std::tuple<qsizetype, bool, bool> Claim(const QString& text_file, const QString& file) {
  const QString stem = Stem(text_file).toString();
  for (const QString& name : {stem, ItemName(text_file)}) {
    if (file.startsWith(name + '.', Qt::CaseInsensitive) || file.startsWith(name + '-', Qt::CaseInsensitive)) {
      return {name.size(), name == stem, file.startsWith(name)};
    }
  }
  return {};
}

}  // namespace

Ownership::Ownership(QString text_file, const Listing& folder) : own_text_(std::move(text_file)) {
  for (const auto& file : folder) {
    if (file.name.endsWith(".txt", Qt::CaseInsensitive) && file.name != own_text_) rivals_ << file.name;
  }
}

bool Ownership::Owns(const QString& file) const {
  if (file == own_text_) return true;
  const auto claim = Claim(own_text_, file);
  return std::get<0>(claim) > 0 &&
         std::ranges::all_of(rivals_, [&](const QString& rival) { return Claim(rival, file) < claim; });
}

}  // namespace science
