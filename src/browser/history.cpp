#include "browser/history.h"

#include "platform/base/text.h"

namespace browser {
namespace {

constexpr int kPositions = 100;
constexpr auto kSection = "Browser";

QString KeyOf(int position) { return "history" + QString::number(position); }

// Empty positions included. One too long to be an address is an empty one.
QStringList StoredValues(const platform::IniDocument& document) {
  QStringList values;
  for (int position = 1; position <= kPositions; ++position) {
    if (const auto value = document.ReadIniValue(kSection, KeyOf(position)))
      values += value->size() > kLongestAddress ? QString() : *value;
  }
  return values;
}

// A character that could pass for another is shown encoded, as the address would be typed, "%E2%80%AE".
QString Legible(const QString& address) {
  if (platform::Unmistakable(address) == address) return address;
  QString encoded;
  for (const char byte : address.toUtf8()) {
    const auto code = static_cast<unsigned char>(byte);
    encoded += code > ' ' && code < 0x7f ? QString(QChar(code)) : QString("%%1").arg(code, 2, 16, QChar('0')).toUpper();
  }
  return encoded;
}

}  // namespace

Result<bool> History::AddToHistory(const QString& url) {
  const QString address = url.trimmed();
  if (url.contains("about:", Qt::CaseInsensitive) || url.contains("javascript:", Qt::CaseInsensitive)) return false;
  if (address.isEmpty() || address.size() > kLongestAddress || url == last_) return false;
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
  for (QString& value : values) value = Legible(value);
  return values;
}

}  // namespace browser
