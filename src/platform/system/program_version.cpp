#include "platform/system/program_version.h"

#include <link.h>

#include <QFile>

namespace platform {
namespace {

constexpr QByteArrayView kSection(".daverize.version\0", 18);

QByteArray ReadAt(QFile& file, quint64 offset, qint64 size) {
  return offset < static_cast<quint64>(file.size()) && file.seek(offset) ? file.read(size) : QByteArray();
}

template <typename Record>
std::optional<Record> RecordAt(QFile& file, quint64 offset) {
  const QByteArray bytes = ReadAt(file, offset, sizeof(Record));
  if (bytes.size() != sizeof(Record)) return std::nullopt;
  Record record;
  std::memcpy(&record, bytes.constData(), sizeof record);
  return record;
}

}  // namespace

QString GetFileVersion(const Path& program) {
  QFile file(program);
  if (!file.open(QIODevice::ReadOnly)) return "N/A";
  const auto header = RecordAt<ElfW(Ehdr)>(file, 0);
  if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0) return {};
  const auto section_at = [&](int index) {
    return RecordAt<ElfW(Shdr)>(file, header->e_shoff + index * sizeof(ElfW(Shdr)));
  };
  const auto names = section_at(header->e_shstrndx);
  for (int index = 0; index < header->e_shnum; ++index) {
    const auto section = section_at(index);
    if (!names || !section) return "N/A";
    if (ReadAt(file, names->sh_offset + section->sh_name, kSection.size()) != kSection) continue;
    return QString::fromLatin1(ReadAt(file, section->sh_offset, 24).constData());
  }
  return {};
}

}  // namespace platform
