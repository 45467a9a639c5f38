#include "filemanager/uri_list.h"

#include <QList>
#include <QSysInfo>

namespace filemanager {

QByteArray EncodeUriList(const std::vector<platform::Path>& paths) {
  QByteArray list;
  for (const platform::Path& path : paths) list += "file://" + QByteArray(path.c_str()).toPercentEncoding("/") + "\r\n";
  return list;
}

std::vector<platform::Path> DecodeUriList(const QByteArray& list) {
  const QByteArrayList own_hosts = {"", "localhost", QSysInfo::machineHostName().toUtf8().toLower()};
  std::vector<platform::Path> paths;
  for (const QByteArray& line : list.split('\n')) {
    if (!line.startsWith("file:/")) continue;
    QByteArray address = line.trimmed().mid(qstrlen("file:"));
    if (address.startsWith("//")) {
      const qsizetype path_start = address.indexOf('/', 2);
      if (path_start < 0 || !own_hosts.contains(address.mid(2, path_start - 2).toLower())) continue;
      address.remove(0, path_start);
    }
    // The system would take a path with a NUL for the shorter one before it.
    const QByteArray path = QByteArray::fromPercentEncoding(address);
    if (!path.contains('\0')) paths.emplace_back(path.toStdString());
  }
  return paths;
}

}  // namespace filemanager
