#include "platform/files/ini_document.h"

namespace platform {
namespace {

bool IsBlank(QChar character) {
  return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

QStringView Trim(QStringView text) {
  while (!text.isEmpty() && IsBlank(text.front())) text = text.sliced(1);
  while (!text.isEmpty() && IsBlank(text.back())) text.chop(1);
  return text;
}

QStringView Unquote(QStringView text) {
  const bool quoted = text.size() >= 2 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'');
  return quoted ? text.sliced(1, text.size() - 2) : text;
}

// Empty for a comment or a line without a key.
QStringView KeyOf(QStringView line) {
  const qsizetype equals = line.indexOf('=');
  const QStringView key = equals < 0 ? QStringView() : Trim(line.first(equals));
  return key.startsWith(';') || key.startsWith('[') ? QStringView() : key;
}

QStringView WrittenValueOf(QStringView line) { return Trim(line.sliced(line.indexOf('=') + 1)); }

QString ValueOf(QStringView line) { return IniValueOf(line.sliced(line.indexOf('=') + 1)); }

std::optional<QStringView> HeadingOf(QStringView line) {
  line = Trim(line);
  if (!line.startsWith('[')) return std::nullopt;
  const qsizetype end = line.lastIndexOf(']');
  return Trim(end < 0 ? line.sliced(1) : line.sliced(1, end - 1));
}

QString Folded(QStringView name) { return Trim(name).toString().toCaseFolded(); }

bool BreaksLine(const QString& text) { return text.contains('\n') || text.contains('\r'); }

}  // namespace

QString NumberedKey(qsizetype number) { return QString::number(number).rightJustified(2, '0'); }

QString IniValueOf(QStringView written) { return Unquote(Trim(written)).toString(); }

IniDocument::IniDocument(QByteArrayView bytes) : encoding_(DetectEncoding(bytes)) {
  const QString text = DecodeText(bytes);
  if (text.contains('\n') && !text.contains("\r\n")) line_end_ = "\n";
  for (QStringView rest = text; !rest.isEmpty();) {
    const qsizetype end = rest.indexOf('\n');
    const QStringView line = end < 0 ? rest : rest.first(end + 1);
    rest = rest.sliced(line.size());
    if (const auto heading = HeadingOf(line)) sections_.push_back({.name = heading->toString()});
    if (sections_.empty()) {
      preamble_ += line;
    } else {
      sections_.back().lines.append(line.toString());
    }
  }
  for (Section& section : sections_) section.IndexKeys();
  IndexSections();
}

QByteArray IniDocument::Bytes() const {
  QString text = preamble_;
  for (const Section& section : sections_) text += section.lines.join(QString());
  return EncodeText(text, encoding_);
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const {
  const QString* line = FindLine(section, key);
  return line ? std::optional(ValueOf(*line)) : std::nullopt;
}

std::optional<QString> IniDocument::WrittenValue(const QString& section, const QString& key) const {
  const QString* line = FindLine(section, key);
  return line ? std::optional(WrittenValueOf(*line).toString()) : std::nullopt;
}

std::optional<QString> IniDocument::ReadIniValue(const QString& section, const QString& key) const {
  auto value = Value(section, key);
  return value && *value == u"NotFound" ? std::nullopt : value;
}

QStringList IniDocument::NumberedValues(const QString& section) const {
  QStringList values;
  while (const auto value = ReadIniValue(section, NumberedKey(values.size() + 1))) values.append(*value);
  return values;
}

std::vector<IniDocument::Entry> IniDocument::Entries(const QString& section) const {
  std::vector<Entry> entries;
  const Section* found = Find(section);
  if (!found) return entries;
  QList<qsizetype> lines = found->key_line.values();
  std::sort(lines.begin(), lines.end());
  for (const qsizetype line : lines) {
    entries.push_back({KeyOf(found->lines[line]).toString(), ValueOf(found->lines[line])});
  }
  return entries;
}

QStringList IniDocument::Sections() const {
  QStringList names;
  for (const Section& section : sections_) {
    if (Find(section.name) == &section) names.append(section.name);
  }
  return names;
}

Result<void> IniDocument::Set(const QString& section, const QString& key, const QString& value) {
  if (BreaksLine(section) || BreaksLine(key) || BreaksLine(value)) return Error{"A setting cannot hold a line break"};
  const QString name = Trim(key).toString();
  if (name.isEmpty() || KeyOf(name + '=') != name) return Error{"\"" + key + "\" cannot be the name of a setting"};
  const QString written = Unquote(Trim(value)) == value ? value : '"' + value + '"';

  Section& target = FindOrAdd(section);
  if (const qsizetype index = target.key_line.value(Folded(key), -1); index >= 0) {
    QString& line = target.lines[index];
    const QStringView old = WrittenValueOf(line);
    if (Unquote(old) == value) return {};
    line.replace(old.isEmpty() ? line.indexOf('=') + 1 : old.data() - line.constData(), old.size(), written);
    return {};
  }
  // Blank lines and comments at the end stay there: they introduce the next section.
  qsizetype last = target.lines.size() - 1;
  while (last > 0 && KeyOf(target.lines[last]).isEmpty()) --last;
  EndLine(target.lines[last]);
  target.lines.insert(last + 1, name + '=' + written + line_end_);
  target.key_line.insert(Folded(key), last + 1);
  return {};
}

void IniDocument::RemoveKey(const QString& section, const QString& key) {
  if (!Value(section, key)) return;
  Section& target = FindOrAdd(section);
  target.lines.removeIf([&](const QString& line) { return EqualsIgnoringCase(KeyOf(line), Trim(key)); });
  target.IndexKeys();
}

void IniDocument::RemoveSection(const QString& section) {
  std::erase_if(sections_, [&](const Section& each) { return EqualsIgnoringCase(each.name, Trim(section)); });
  IndexSections();
}

void IniDocument::Section::IndexKeys() {
  key_line.clear();
  key_line.reserve(lines.size());
  // Backwards, so that the first of two equal keys is the one kept.
  for (qsizetype line = lines.size() - 1; line > 0; --line) {
    if (const QStringView key = KeyOf(lines[line]); !key.isEmpty()) key_line.insert(Folded(key), line);
  }
}

const IniDocument::Section* IniDocument::Find(const QString& name) const {
  const auto found = section_index_.find(Folded(name));
  return found == section_index_.end() ? nullptr : &sections_[*found];
}

const QString* IniDocument::FindLine(const QString& section, const QString& key) const {
  const Section* found = Find(section);
  const qsizetype line = found ? found->key_line.value(Folded(key), -1) : -1;
  return line < 0 ? nullptr : &found->lines[line];
}

IniDocument::Section& IniDocument::FindOrAdd(const QString& name) {
  if (!Find(name)) {
    EndLine(sections_.empty() ? preamble_ : sections_.back().lines.back());
    const QString heading = Trim(name).toString();
    section_index_.insert(Folded(name), sections_.size());
    sections_.push_back({.name = heading, .lines = {'[' + heading + ']' + line_end_}});
  }
  return sections_[section_index_.value(Folded(name))];
}

void IniDocument::IndexSections() {
  section_index_.clear();
  for (size_t index = sections_.size(); index-- > 0;) section_index_.insert(Folded(sections_[index].name), index);
}

void IniDocument::EndLine(QString& line) const {
  if (!line.isEmpty() && !line.endsWith('\n')) line += line_end_;
}

}  // namespace platform
