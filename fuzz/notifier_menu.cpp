// Entries of the menus that status notifier items send: any properties give an entry, and its label shows as the item
// meant it, with the same access key.
#include "platform/tray/notifier_menu.h"

#include "fuzz.h"
#include "platform/base/text.h"

namespace {

constexpr std::array kKeys = {"label",        "visible",          "type",      "enabled", "toggle-type",
                              "toggle-state", "children-display", "icon-name", "shortcut"};

// Each line is a property: its first byte picks the key, its second the type, and the rest is the value.
QVariantMap PropertiesOf(const QString& text) {
  QVariantMap properties;
  for (const QString& line : text.split('\n')) {
    if (line.size() < 2) continue;
    const QString key = kKeys[line[0].unicode() % kKeys.size()];
    const QString value = line.sliced(2);
    switch (line[1].unicode() % 6) {
      case 0: properties[key] = value; break;
      case 1: properties[key] = value.size() % 2 == 1; break;
      case 2: properties[key] = value.toInt(); break;
      case 3: properties[key] = value.toUtf8(); break;
      case 4: properties[key] = value.split(' '); break;
      default: properties[key] = QVariantMap{{value, value}}; break;
    }
  }
  return properties;
}

// An underscore marks the access key, two stand for one, and one at the end marks nothing. The toolkit's mark, "&",
// cannot itself be an access key there.
std::pair<QString, QString> ReadAccessKey(const QString& text, QChar mark) {
  QString shown;
  QString key;
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (text[at] != mark) {
      shown += text[at];
    } else if (++at < text.size()) {
      if (text[at] != mark && text[at] != '&' && key.isEmpty()) key = text[at];
      shown += text[at];
    }
  }
  return {shown, key};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = platform::DecodeText(fuzz::Input(data, size));
  const QVariantMap properties = PropertiesOf(text);
  const platform::NotifierMenuEntry entry = platform::ReadMenuEntry(properties, size % 2 == 1);
  fuzz::Require(ReadAccessKey(entry.text, '&') == ReadAccessKey(properties["label"].toString(), '_'),
                "a label shows with the access key that it marks");
  fuzz::Require(ReadAccessKey(platform::ReadMenuEntry({{"label", text}}, false).text, '&') == ReadAccessKey(text, '_'),
                "any text shows with the access key that it marks");
  return 0;
}
