#include "platform/settings/registry.h"

#include <QSet>

#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "platform/settings/folders.h"

namespace platform {
namespace {

QString SectionOf(RegRoot root, const QString& path) {
  QStringList names = path.split('\\', Qt::SkipEmptyParts);
  names.prepend(root == HKEY_CURRENT_USER ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE");
  return names.join('\\');
}

struct Typed {
  QString type;
  QString data;
};

Typed SplitType(const QString& stored) {
  const QString type = stored.section(':', 0, 0);
  const bool known = type == "text" || type == "dword" || type == "hex" || type == "expand" || type == "multi";
  if (known && stored.contains(':')) return {type, stored.mid(type.size() + 1)};
  return {"text", stored};
}

std::pair<QString, Path> NameAndDefault(ShellFolder folder, const Path& suite_folder) {
  const auto own = [&](const QString& name) { return std::pair(name, SuitePath(suite_folder, name).Resolve()); };
  switch (folder) {
    case ShellFolder::Personal: return {"Personal", DocumentsFolder()};
    case ShellFolder::Appdata: return {"Appdata", suite_folder};
    case ShellFolder::Favorites: return own("Favorites");
    case ShellFolder::StartMenu: return own("Start Menu");
    case ShellFolder::Recent: return own("Recent");
    case ShellFolder::Startup: return {"Startup", XdgConfigFolders().front() / "autostart"};
  }
  return {};
}

}  // namespace

std::optional<QString> RegKey::Stored(const QString& name) const {
  for (const auto& [key, value] : values_) {
    if (EqualsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

RegStatus RegKey::QueryRegValue(const QString& name, RegValue& value) const {
  const auto stored = Stored(name);
  if (!stored) return ERROR_FILE_NOT_FOUND;
  const auto [type, data] = SplitType(*stored);
  if (type == "text") {
    value = data;
  } else if (type == "dword") {
    value = static_cast<qint32>(data.toUInt(nullptr, 16));
  } else if (type == "hex") {
    const QByteArray bytes = QByteArray::fromHex(data.toLatin1());
    if (bytes.size() > 4) return ERROR_MORE_DATA;
    quint32 number = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) number = number << 8 | static_cast<uchar>(*byte);
    value = static_cast<qint32>(number);
  } else {
    return ERROR_UNREAD_TYPE;
  }
  return ERROR_SUCCESS;
}

qsizetype RegKey::RegCountEntries(Count mode) const {
  return mode == Count::Values ? std::ssize(values_) : subkey_count_;
}

QString RegKey::RegEnumValueName(qsizetype index) const {
  return index >= 0 && index < std::ssize(values_) ? values_[index].key : QString();
}

QString RegKey::RegValueAsText(const QString& name) const {
  auto [type, text] = SplitType(Stored(name).value_or(QString()));
  if (type == "dword" || type == "hex") return {};
  while (text.startsWith(' ')) text.remove(0, 1);
  return text;
}

Registry::Registry(const Path& config_folder, Path suite_folder)
    : file_(config_folder / "registry.ini", {.mode = 0600, .locked = true}), suite_folder_(std::move(suite_folder)) {}

std::optional<RegKey> Registry::RegOpenKeyRead(RegRoot root, const QString& path) const {
  const auto document = file_.Read();
  const QString section = SectionOf(root, path);
  bool listed = false;
  QSet<QString> subkeys;
  for (const QString& name : document->Sections()) {
    listed |= EqualsIgnoringCase(name, section);
    if (name.startsWith(section + '\\', Qt::CaseInsensitive)) {
      subkeys.insert(name.mid(section.size() + 1).section('\\', 0, 0).toCaseFolded());
    }
  }
  if (!listed && subkeys.isEmpty()) return std::nullopt;
  RegKey key;
  key.values_ = document->Entries(section);
  key.subkey_count_ = subkeys.size();
  return key;
}

QString Registry::GetRegString(const QString& path, const QString& name, RegRoot root) const {
  const auto key = RegOpenKeyRead(root, path);
  RegValue value;
  if (!key || key->QueryRegValue(name, value) != ERROR_SUCCESS) return {};
  const auto* number = std::get_if<qint32>(&value);
  return number ? QString::number(*number) : std::get<QString>(value);
}

Result<void> Registry::SaveRegValues(RegRoot root, const QString& path, const std::vector<IniDocument::Entry>& values) {
  return file_.Edit([&](IniDocument& document) -> Result<void> {
    for (const auto& [name, text] : values) {
      TRY(document.Set(SectionOf(root, path), name, SplitType(text).data == text ? text : "text:" + text));
    }
    return {};
  });
}

Path Registry::Folder(ShellFolder folder) const {
  auto [name, path] = NameAndDefault(folder, suite_folder_);
  const QString stored = GetRegString(kShellFolders, name, HKEY_CURRENT_USER);
  if (stored.startsWith('/')) path = InThisHome(PathFromText(stored), path);
  WarnOnFailure(MakeFolder(path));
  return path;
}

Path Registry::QuickLaunchFolder() const {
  return SuitePath(Folder(ShellFolder::Appdata), R"(Microsoft\Internet Explorer\Quick Launch)").Resolve();
}

}  // namespace platform
