// Properties that other programs write on their windows: any bytes give a caption, an icon that is one of the pictures
// that they list, and the states of a hidden panel, which read back as they were written.
#include "fuzz.h"
#include "platform/desktop/other_panels.h"
#include "platform/desktop/window_list.h"
#include "platform/x11/connection.h"

using namespace platform;

namespace {

// The header and the pixels of a listed picture are somewhere among the words.
bool IsListed(const QImage& icon, const std::vector<quint32>& words) {
  const auto pixels = static_cast<size_t>(icon.width()) * icon.height();
  for (size_t at = 0; at + 2 + pixels <= words.size(); ++at) {
    if (words[at] == quint32(icon.width()) && words[at + 1] == quint32(icon.height()) &&
        std::memcmp(&words[at + 2], icon.constBits(), pixels * sizeof(quint32)) == 0)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The fuzzer's own bytes, so that a read past the property's end is seen.
  const QByteArrayView bytes = fuzz::Input(data, size);
  const std::vector<quint32> words = PropertyWords(bytes);
  fuzz::Require(words.size() == size / sizeof(quint32), "a property has a word for every four bytes");

  for (const int width : {0, 16, int(size % 97)}) {
    const QImage icon = IconOf(words, width);
    fuzz::Require(icon.isNull() || (icon.format() == QImage::Format_ARGB32 && IsListed(icon, words)),
                  "an icon is one of the listed pictures");
  }

  fuzz::Require(CaptionOf({}, bytes, false).size() == bytes.size(), "a Latin-1 title has a letter for every byte");
  const QString title = CaptionOf(bytes, bytes.first(size / 2), false);
  if (!bytes.isEmpty()) fuzz::Require(title == QString::fromUtf8(bytes), "the modern title wins");
  (void)CaptionOf({}, bytes, true);

  if (const auto panel = ReadPanelMark(words)) {
    fuzz::Require(PanelMark(*panel) == words, "a mark that is read writes back the same");
  } else {
    fuzz::Require(words.empty(), "a mark is read unless it is empty");
  }
  const HiddenPanel made{static_cast<quint32>(size), words};
  fuzz::Require(ReadPanelMark(PanelMark(made)) == made, "a panel's mark reads back as it was written");
  return 0;
}
