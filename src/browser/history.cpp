#include "browser/history.h"

namespace browser {
namespace {

constexpr int kPositions = 100;
constexpr auto kSection = "Browser";

QString KeyOf(int position) { return "history" + QString::number(position); }

// Empty positions included.
QStringList StoredValues(const platform::IniDocument& document) {
  QStringList values;
  for (int position = 1; position <= kPositions; ++position) {
    if (const auto value = document.ReadIniValue(kSection, KeyOf(position))) values += *value;
  }
  return values;
}

}  // namespace

Result<bool> History::AddToHistory(const QString& url) {
  const QString address = url.trimmed();
  if (url.contains("about:", Qt::CaseInsensitive) || url.contains("javascript:", Qt::CaseInsensitive)) return false;
  if (address.isEmpty() || url == last_) return false;
  last_ = url;
  TRY(file_.Edit([&](platform::IniDocument& document) -> Result<void> {
    QStringList values = StoredValues(document);
    values.removeAll(address);
    values.prepend(address);
    for (int index = 0; index < kPositions; ++index) TRY(document.Set(kSection, KeyOf(index + 1), values.value(index)));
    return {};
  }));
  return true;
}

QStringList History::Addresses() const {
  QStringList values = StoredValues(*file_.Read());
  values.removeAll(QString());
  return values;
}

}  // namespace browser
