// The text of an INI file. Names match without regard to case and the first match wins; a value loses the blanks
// around it and one pair of enclosing quotation marks. Whatever is not changed is written back byte for byte.
#pragma once

#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/base/result.h"
#include "platform/base/text.h"

namespace platform {

// 1 gives "01", 100 gives "100".
QString NumberedKey(qsizetype number);
// What a value that stands after "=" reads as.
QString IniValueOf(QStringView written);

class IniDocument {
 public:
  struct Entry {
    QString key;
    QString value;
  };

  IniDocument() = default;
  explicit IniDocument(QByteArrayView bytes);
  QByteArray Bytes() const;

  std::optional<QString> Value(const QString& section, const QString& key) const;
  // As Value, but with its quotation marks.
  std::optional<QString> WrittenValue(const QString& section, const QString& key) const;
  // As Value, but the text "NotFound" counts as missing.
  std::optional<QString> ReadIniValue(const QString& section, const QString& key) const;
  // The values of "01", "02", ... up to the first missing key.
  QStringList NumberedValues(const QString& section) const;
  std::vector<Entry> Entries(const QString& section) const;
  QStringList Sections() const;

  // Refuses a line break, and a name that would not read back.
  Result<void> Set(const QString& section, const QString& key, const QString& value);
  void RemoveKey(const QString& section, const QString& key);
  void RemoveSection(const QString& section);

 private:
  struct Section {
    QString name;
    QStringList lines;                   // each with its line end, the heading first
    QHash<QString, qsizetype> key_line;  // by case-folded key

    void IndexKeys();
  };

  const Section* Find(const QString& name) const;
  const QString* FindLine(const QString& section, const QString& key) const;
  Section& FindOrAdd(const QString& name);
  void IndexSections();
  void EndLine(QString& line) const;

  QString preamble_;
  std::vector<Section> sections_;
  QHash<QString, size_t> section_index_;
  Encoding encoding_ = Encoding::Windows1252;
  QString line_end_ = "\r\n";
};

}  // namespace platform
