// INI text: what is not changed is written back byte for byte, and a value that is set reads back as it was set,
// leaving every other value as it was.
#include "fuzz.h"
#include "platform/files/ini_document.h"

using platform::IniDocument;

namespace {

using Values = std::vector<std::tuple<QString, QString, QString>>;

Values AllValues(const IniDocument& document) {
  Values values;
  for (const QString& section : document.Sections()) {
    for (const auto& [key, value] : document.Entries(section)) values.emplace_back(section, key, value);
  }
  return values;
}

void SetAndReadBack(IniDocument document, const QString& section, const QString& key, const QString& value) {
  const Values before = AllValues(document);
  if (!document.Set(section, key, value)) return;
  const IniDocument written(document.Bytes());
  fuzz::Require(written.Value(section, key) == value, "a value that is set reads back");
  for (const auto& [other_section, other_key, other_value] : before) {
    if (platform::EqualsIgnoringCase(other_section.trimmed(), section.trimmed()) &&
        platform::EqualsIgnoringCase(other_key.trimmed(), key.trimmed()))
      continue;
    fuzz::Require(written.Value(other_section, other_key) == other_value, "setting a value leaves the others");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes = fuzz::Input(data, size);
  const IniDocument document(bytes);
  // Bytes that claim to be UTF-8 but are not cannot come back as they were.
  const bool readable = platform::EncodeText(platform::DecodeText(bytes), platform::DetectEncoding(bytes)) == bytes;
  if (readable) fuzz::Require(document.Bytes() == bytes, "an unchanged document is written back byte for byte");
  for (const auto& [section, key, value] : AllValues(document)) {
    fuzz::Require(document.Value(section, key) == value, "a listed entry is the value of its key");
  }

  // The first lines of the text name what is set, in a section and under a key that the file may already have.
  const QStringList lines = platform::SplitLines(platform::DecodeText(bytes));
  const QString value = lines.value(0);
  const QStringList sections = document.Sections();
  const QString section = sections.value(0, lines.value(1));
  const auto entries = document.Entries(section);
  const QString key = entries.empty() ? lines.value(2, "Key") : entries.front().key;
  SetAndReadBack(document, section, key, value);
  SetAndReadBack(document, section, key, value + ' ');
  SetAndReadBack(document, lines.value(1), lines.value(2, "Key"), '"' + value + '"');
  return 0;
}
