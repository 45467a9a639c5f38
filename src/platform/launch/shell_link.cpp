#include "platform/launch/shell_link.h"

#include <QtEndian>

#include "platform/base/text.h"
#include "platform/files/file_io.h"

namespace platform {
namespace {

// The header's size, then the class identifier of a link.
constexpr QByteArrayView kSignature("\x4C\0\0\0\x01\x14\x02\0\0\0\0\0\xC0\0\0\0\0\0\0\x46", 20);
constexpr qsizetype kHeaderSize = 76;
constexpr qsizetype kLargestLink = 1 << 20;
constexpr int kLongestChain = 16;

enum LinkFlag : quint32 { kHasIdList = 1, kHasLinkInfo = 2, kHasFirstString = 4, kIsUnicode = 0x80 };
// In the order of the file, which is also that of their flags.
enum StringField { kName, kRelativePath, kWorkingDir, kArguments, kIconLocation, kStringCount };
using Strings = std::array<QString, kStringCount>;

constexpr quint32 kUnicodeInfoHeaderSize = 36;
constexpr quint32 kHasLocalPath = 1;
constexpr quint32 kFixedDrive = 3;

template <typename Number>
QByteArray Bytes(Number number) {
  QByteArray bytes(sizeof number, 0);
  qToLittleEndian(number, bytes.data());
  return bytes;
}

QByteArray Words(std::initializer_list<qsizetype> numbers) {
  QByteArray bytes;
  for (const qsizetype number : numbers) bytes += Bytes(static_cast<quint32>(number));
  return bytes;
}

QByteArray Utf16(const QString& text) {
  QByteArray bytes(text.size() * 2, 0);
  qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
  return bytes;
}

QByteArray LinkInfo(const Path& target) {
  const QByteArray volume = Words({17, kFixedDrive, 0, 16}) + '\0';
  const QByteArray exact = QByteArray(target.c_str()) + '\0';
  const QByteArray spelled = Utf16(PathText(target) + QChar());
  const qsizetype exact_at = kUnicodeInfoHeaderSize + volume.size();
  const qsizetype suffix_at = exact_at + exact.size();
  const qsizetype spelled_at = suffix_at + 1;
  const qsizetype spelled_suffix_at = spelled_at + spelled.size();
  return Words({spelled_suffix_at + 2, kUnicodeInfoHeaderSize, kHasLocalPath, kUnicodeInfoHeaderSize, exact_at, 0,
                suffix_at, spelled_at, spelled_suffix_at}) +
         volume + exact + '\0' + spelled + QByteArray(2, 0);
}

Result<QByteArray> Encode(const ShellLink& link) {
  const Strings strings = {
      link.description, {}, PathText(link.working_folder), link.arguments, PathText(link.icon_path)};
  quint32 flags = kHasLinkInfo | kIsUnicode;
  QByteArray counted;
  for (int field = 0; field < kStringCount; ++field) {
    if (strings[field].isEmpty()) continue;
    if (strings[field].size() > 0xFFFF) return Error{"A text is too long for a link", E2BIG};
    flags |= kHasFirstString << field;
    counted += Bytes(static_cast<quint16>(strings[field].size())) + Utf16(strings[field]);
  }
  // The target's attributes, times and size stay zero, which means unknown.
  const QByteArray header = kSignature.toByteArray() + Bytes(flags) + QByteArray(32, 0) + Bytes(link.icon_index) +
                            Bytes(link.show_command) + Bytes(link.hotkey) + QByteArray(10, 0);
  return header + LinkInfo(link.target) + counted + Words({0});
}

// Every offset and length comes from the file, so each read is checked.
class Block {
 public:
  Block(QByteArrayView bytes, const Error& damaged) : bytes_(bytes), damaged_(damaged) {}

  Result<QByteArrayView> Slice(qsizetype at, qsizetype size) const {
    if (at > bytes_.size() || size > bytes_.size() - at) return damaged_;
    return bytes_.sliced(at, size);
  }
  template <typename Value = quint32>
  Result<Value> Number(qsizetype at) const {
    return qFromLittleEndian<Value>(TRY(Slice(at, sizeof(Value))).data());
  }
  Result<QString> Wide(qsizetype at, qsizetype count) const {
    QString text(count, QChar());
    qFromLittleEndian<quint16>(TRY(Slice(at, count * 2)).data(), count, text.data());
    return text;
  }
  // The zero-ended texts whose offsets stand at `field`.
  Result<QByteArray> BytesNamedAt(qsizetype field) const {
    QByteArray text;
    for (qsizetype at = TRY(Number(field));; ++at) {
      const char byte = TRY(Number<qint8>(at));
      if (byte == 0) return text;
      text += byte;
    }
  }
  Result<QString> WideNamedAt(qsizetype field) const {
    QString text;
    for (qsizetype at = TRY(Number(field));; at += 2) {
      const quint16 unit = TRY(Number<quint16>(at));
      if (unit == 0) return text;
      text += QChar(unit);
    }
  }

 private:
  QByteArrayView bytes_;
  const Error& damaged_;
};

Path WrittenPath(const QString& text) {
  if (text.isEmpty() || text.startsWith('/')) return PathFromText(text);
  return SuitePath::FromText(text).Resolve();
}

// Empty when the link names a network share only.
Result<Path> LocalTarget(const Block& info) {
  if (!(TRY(info.Number(8)) & kHasLocalPath)) return Path();
  const QByteArray exact = TRY(info.BytesNamedAt(16)) + TRY(info.BytesNamedAt(24));
  if (exact.startsWith('/')) return Path(exact.toStdString());
  if (TRY(info.Number(4)) < kUnicodeInfoHeaderSize) return WrittenPath(FromWindows1252(exact));
  return WrittenPath(TRY(info.WideNamedAt(28)) + TRY(info.WideNamedAt(32)));
}

Result<Strings> ReadStrings(const Block& file, qsizetype at, quint32 flags) {
  Strings strings;
  const bool wide = flags & kIsUnicode;
  for (int field = 0; field < kStringCount; ++field) {
    if (!(flags & kHasFirstString << field)) continue;
    const qsizetype count = TRY(file.Number<quint16>(at));
    strings[field] = wide ? TRY(file.Wide(at + 2, count)) : FromWindows1252(TRY(file.Slice(at + 2, count)));
    at += 2 + count * (wide ? 2 : 1);
  }
  return strings;
}

}  // namespace

bool HasLinkExtension(const Path& path) { return PathText(path).endsWith(".lnk", Qt::CaseInsensitive); }

Result<void> CreateShortcut(Path link_path, const ShellLink& link, const SaveOptions& options) {
  if (!HasLinkExtension(link_path)) link_path += ".lnk";
  return SaveFile(link_path, TRY(Encode(link)), options);
}

Result<ShellLink> ReadShortcut(const Path& link_path) {
  const QByteArray bytes = TRY(ReadFileStart(link_path, kLargestLink));
  const Error damaged{PathText(link_path) + " is not a readable link", EINVAL};
  if (!bytes.startsWith(kSignature) || bytes.size() < kHeaderSize) return damaged;
  const Block file(bytes, damaged);
  const quint32 flags = *file.Number(20);

  Path target;
  qsizetype at = kHeaderSize;
  if (flags & kHasIdList) at += 2 + TRY(file.Number<quint16>(at));
  if (flags & kHasLinkInfo) {
    const QByteArrayView info = TRY(file.Slice(at, TRY(file.Number(at))));
    target = TRY(LocalTarget({info, damaged}));
    at += info.size();
  }
  const Strings strings = TRY(ReadStrings(file, at, flags));
  // Where the path is opened, a NUL would end it early.
  for (const int field : {kRelativePath, kWorkingDir, kIconLocation}) {
    if (strings[field].contains(QChar())) return damaged;
  }
  if (!strings[kRelativePath].isEmpty() && !FileExists(target)) {
    target = SuitePath(std::filesystem::absolute(link_path).parent_path(), strings[kRelativePath]).Resolve();
  }
  if (target.empty()) return damaged;
  return ShellLink{.target = std::move(target),
                   .arguments = strings[kArguments],
                   .description = strings[kName],
                   .hotkey = *file.Number<quint16>(64),
                   .show_command = *file.Number<qint32>(60),
                   .working_folder = WrittenPath(strings[kWorkingDir]),
                   .icon_path = WrittenPath(strings[kIconLocation]),
                   .icon_index = *file.Number<qint32>(56)};
}

Result<ShellLink> ResolveShortcut(const Path& link_path) {
  ShellLink link = TRY(ReadShortcut(link_path));
  for (int length = 1; HasLinkExtension(link.target) && !IsFolder(link.target); ++length) {
    if (length == kLongestChain) return Error::FromCode(PathText(link_path), ELOOP);
    const ShellLink next = TRY(ReadShortcut(link.target));
    link.target = next.target;
    link.arguments = (next.arguments + ' ' + link.arguments).trimmed();
    if (link.working_folder.empty()) link.working_folder = next.working_folder;
  }
  return link;
}

}  // namespace platform
