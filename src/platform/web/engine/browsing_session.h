// The engine's side of a WebSession.
#pragma once

#include <QWebEngineProfile>

#include "platform/web/engine/disk_documents.h"
#include "platform/web/web_session.h"

namespace platform {

class BrowsingSession : public WebSession {
 public:
  explicit BrowsingSession(WebSessionOptions options);

  WebPage* NewPage(QWidget* parent, WebPageEvents events) override;

 private:
  void OfferDownload(QWebEngineDownloadRequest* download);
  QString AskTarget(const QWebEngineDownloadRequest& download) const;
  void ReportProgress(const QWebEngineDownloadRequest& download) const;
  void ReportEnd(const QWebEngineDownloadRequest& download) const;

  WebSessionOptions options_;
  QWebEngineProfile profile_;
  DiskDocuments disk_documents_{profile_};
  QString download_folder_;
  QHash<quint32, QString> targets_;  // by download
  QObject receiver_;                 // goes first, so that the downloads that end with the profile report nothing
};

}  // namespace platform
