// A widget that shows pages of the web or the disk. By itself it refuses a bad certificate, shows an error page, offers
// a context menu and outlives its renderer. Addresses come out of it without their password.
#pragma once

#include <QWidget>
#include <functional>

namespace platform {

class WebPage;

// All of them are about the top-level document, never about a frame.
struct WebPageEvents {
  std::function<void(const QString& address)> navigating = [](const QString&) {};
  // A navigation that the user made, by typing or with a click or a key in the page, has come to its document or was
  // stopped. Not one that failed or was refused, nor one that the page made by itself.
  std::function<void(const QString& address)> visited = [](const QString&) {};
  // The user followed a link of a scheme that another application takes, "mailto:" or "x-anything:", which the page
  // has not followed.
  std::function<void(const QString& address)> leaving = [](const QString&) {};
  // IsLoading or LocationURL has changed.
  std::function<void()> changed = [] {};
  // The document, or the error page in its place, has loaded.
  std::function<void()> completed = [] {};
  std::function<void(const QString& text)> status = [](const QString&) {};
  // The page of the same session that a new window is to open in; null for this one.
  std::function<WebPage*()> new_window = [] { return nullptr; };
};

class WebPage : public QWidget {
 public:
  using QWidget::QWidget;

  // Takes an address as people type it, or a file's full path. An empty one is ignored.
  virtual void Navigate(const QString& address) = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual void Refresh() = 0;
  virtual void Stop() = 0;
  // Returns when the print dialog has closed; the printing goes on by itself.
  virtual void Print() = 0;

  // From now on a document wider than the page is shown smaller, down to half its size, so that it fits.
  virtual void FitToWidth() = 0;

  virtual bool IsLoading() const = 0;
  virtual QString LocationURL() const = 0;
  // The document's title; "" when it has none.
  virtual QString LocationName() const = 0;
};

}  // namespace platform
