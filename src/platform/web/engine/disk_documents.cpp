#include "platform/web/engine/disk_documents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace platform {
namespace {

constexpr QByteArrayView kScheme = "disk";
constexpr QByteArrayView kServedStart = "disk:";
constexpr QByteArrayView kFileStart = "file://";

bool IsRegularFile(const QByteArray& path) {
  struct stat status;
  return stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

QByteArray PathOf(const QUrl& address) {
  return QByteArray::fromPercentEncoding(address.path(QUrl::FullyEncoded).toLatin1());
}

}  // namespace

void RegisterDiskScheme() {
  QWebEngineUrlScheme scheme(kScheme.toByteArray());
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // Each document's origin is opaque, so that it can read nothing that it loads, itself included. The engine would
  // treat a local scheme as it treats files, and load nothing of it: the gate keeps the web away instead.
  scheme.setFlags(QWebEngineUrlScheme::NoAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

bool IsOnDisk(const QUrl& address) { return address.isLocalFile() || address.scheme() == QLatin1StringView(kScheme); }

QUrl ServedAddress(const QUrl& address) {
  if (!address.isLocalFile() || !address.host().isEmpty() || !IsRegularFile(PathOf(address))) return address;
  return QUrl::fromEncoded(kServedStart.toByteArray() + address.toEncoded().sliced(kFileStart.size()));
}

QUrl FileAddressOf(const QUrl& address) {
  if (address.scheme() != QLatin1StringView(kScheme)) return address;
  return QUrl::fromEncoded(kFileStart.toByteArray() + address.toEncoded().sliced(kServedStart.size()));
}

DiskDocuments::DiskDocuments(QWebEngineProfile& profile) {
  profile.installUrlSchemeHandler(kScheme.toByteArray(), this);
  profile.setUrlRequestInterceptor(&gate_);
}

// Only a document on disk loads what lies beside it, and no frame of the web within it does, which would learn what
// files there are. A script's own request (XMLHttpRequest, fetch) is refused before anything is read, though the engine
// would hand the script nothing of it, for the document's origin is opaque.
void DiskDocuments::Gate::interceptRequest(QWebEngineUrlRequestInfo& request) {
  using Info = QWebEngineUrlRequestInfo;
  const Info::ResourceType type = request.resourceType();
  if (request.requestUrl().scheme() != QLatin1StringView(kScheme) || type == Info::ResourceTypeMainFrame) return;
  // Qt gives an opaque origin as no address.
  const bool from_disk =
      request.firstPartyUrl().scheme() == QLatin1StringView(kScheme) && request.initiator().isEmpty();
  if (!from_disk || type == Info::ResourceTypeXhr) request.block(true);
}

void DiskDocuments::requestStarted(QWebEngineUrlRequestJob* job) {
  const QByteArray path = PathOf(job->requestUrl());
  // Without blocking on a pipe; only a regular file is a document.
  const int descriptor = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    return job->fail(errno == EACCES ? QWebEngineUrlRequestJob::RequestDenied : QWebEngineUrlRequestJob::UrlNotFound);
  }
  if (struct stat status; fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
  }
  // The job's, for the engine reads it until the job is done.
  auto* file = new QFile(job);
  file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(QFile::decodeName(path), file);
  job->reply(type.name().toUtf8(), file);
}

}  // namespace platform
