#include "platform/web/engine/browsing_session.h"

#include <QFileDialog>
#include <QLocale>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineSettings>

#include "platform/files/proposed_file.h"
#include "platform/web/engine/browsing_page.h"

namespace platform {

BrowsingSession::BrowsingSession(WebSessionOptions options)
    : options_(std::move(options)), profile_(PathText(options_.storage.filename())) {
  profile_.setPersistentStoragePath(PathText(options_.storage));
  profile_.settings()->setDefaultTextEncoding("windows-1252");
  // A page on disk reads no other file by script, so that it has nothing of the user's to send away. Its own pictures,
  // frames and style sheets come as it is served (disk_documents.h).
  profile_.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  // A window only from a click.
  profile_.settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  download_folder_ = PathText(DownloadFolder());
  QObject::connect(&profile_, &QWebEngineProfile::downloadRequested, &receiver_,
                   [this](QWebEngineDownloadRequest* download) { OfferDownload(download); });
}

WebPage* BrowsingSession::NewPage(QWidget* parent, WebPageEvents events) {
  return new BrowsingPage(parent, profile_, options_, std::move(events));
}

// The engine cancels a download that has not been accepted when this returns.
void BrowsingSession::OfferDownload(QWebEngineDownloadRequest* download) {
  const QPointer alive(download);
  // A download that broke off is started over, and offered again each time.
  const QFileInfo target(targets_.contains(download->id()) ? targets_[download->id()] : AskTarget(*download));
  if (!alive || target.fileName().isEmpty()) return;
  targets_[download->id()] = target.absoluteFilePath();
  download_folder_ = target.absolutePath();
  download->setDownloadDirectory(download_folder_);
  download->setDownloadFileName(target.fileName());
  QObject::connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, &receiver_,
                   [this, download] { ReportProgress(*download); });
  QObject::connect(download, &QWebEngineDownloadRequest::stateChanged, &receiver_,
                   [this, download] { ReportEnd(*download); });
  download->accept();
}

QString BrowsingSession::AskTarget(const QWebEngineDownloadRequest& download) const {
  const QString name = ProposedFileName(download.downloadFileName(), "download");
  return QFileDialog::getSaveFileName(options_.window, "Save As", QDir(download_folder_).filePath(name));
}

void BrowsingSession::ReportProgress(const QWebEngineDownloadRequest& download) const {
  if (download.state() != QWebEngineDownloadRequest::DownloadInProgress) return;
  const auto size = [](qint64 bytes) { return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat); };
  const QString whole = download.totalBytes() > 0 ? " of " + size(download.totalBytes()) : QString();
  options_.download_progress("Saving " + download.downloadFileName() + ": " + size(download.receivedBytes()) + whole);
}

void BrowsingSession::ReportEnd(const QWebEngineDownloadRequest& download) const {
  if (download.state() == QWebEngineDownloadRequest::DownloadInProgress) return;
  const QString name = download.downloadFileName();
  if (download.state() == QWebEngineDownloadRequest::DownloadCompleted)
    return options_.download_progress("Saved " + name);
  options_.download_progress({});
  // The engine blames the user when it gives up starting over.
  const bool gave_up = download.interruptReason() == QWebEngineDownloadRequest::UserCanceled;
  options_.failed(
      {name + " could not be downloaded: " + (gave_up ? "The transfer broke off" : download.interruptReasonString())});
}

}  // namespace platform
