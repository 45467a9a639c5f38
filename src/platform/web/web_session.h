// What the pages of one program share: cookies that last, the cache, and downloads with their save dialog.
#pragma once

#include "platform/files/path.h"
#include "platform/web/web_page.h"

namespace platform {

struct WebLogin {
  QString user;
  QString password;
};

struct WebSessionOptions {
  Path storage;
  QWidget* window;  // the owner of the dialogs
  std::function<void(const QString& text)> download_progress;
  // A download or a printout came to nothing.
  std::function<void(const Error&)> failed;
  // A printout went into a file: where.
  std::function<void(const QString& text)> told;
  // Nothing refuses the server's request.
  std::function<std::optional<WebLogin>(const QString& server)> ask_login;
};

class WebSession {
 public:
  virtual ~WebSession() = default;

  // The page belongs to its parent and must be gone before the session. It has no renderer until it navigates.
  virtual WebPage* NewPage(QWidget* parent, WebPageEvents events) = 0;
};

}  // namespace platform
