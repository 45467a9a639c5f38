// Documents on disk, served under a scheme of their own. The engine's switch that keeps a page on disk from reading
// other files by script also keeps it from its own pictures, frames and style sheets; served this way, each document
// has an origin that it shares with nothing, as a sandboxed one has: it shows what lies beside it, and its scripts read
// none of it. The web reaches such a document as little as it reaches a file.
#pragma once

#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

namespace platform {

// Before the engine starts.
void RegisterDiskScheme();

// A file's or a served document's.
bool IsOnDisk(const QUrl& address);
// A file's address, where it names a regular file of this computer, as it is served; any other, as it is.
QUrl ServedAddress(const QUrl& address);
// The file's address of a served one; any other, as it is.
QUrl FileAddressOf(const QUrl& address);

class DiskDocuments : public QWebEngineUrlSchemeHandler {
 public:
  explicit DiskDocuments(QWebEngineProfile& profile);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  struct Gate : QWebEngineUrlRequestInterceptor {
    void interceptRequest(QWebEngineUrlRequestInfo& request) override;
  };

  Gate gate_;
};

}  // namespace platform
