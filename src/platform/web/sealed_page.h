// Dark pages for HTML that a stranger wrote. It runs no script or plug-in, reads no local file, loads nothing but
// pictures from the web, cannot navigate, and leaves no cookies or cache behind.
#pragma once

#include <QSet>
#include <QWidget>
#include <functional>

#include "platform/files/path.h"

namespace platform {

// Only for http, https and mailto.
using LinkHandler = std::function<void(const QString& address)>;

class SealedPage : public QWidget {
 public:
  using QWidget::QWidget;

  // The name ends in ".html".
  virtual void Load(const Path& file) = 0;
};

// Commands go by their names in the HTML editing interface: "bold", "formatBlock", "insertHTML".
struct EditorState {
  QSet<QString> enabled;
  QSet<QString> latched;  // in force at the caret
  QString block_format;   // a tag name in lower case
};

struct HtmlEditorEvents {
  QStringList watched_commands;
  // The document can be edited, and the caret stands at its start.
  std::function<void()> document_ready;
  std::function<void(const EditorState&)> display_changed;
  // The user has typed, pasted, dropped or deleted something; once for each document.
  std::function<void()> typed = [] {};
};

class HtmlEditor : public SealedPage {
 public:
  using SealedPage::SealedPage;

  // A command that is not enabled does nothing.
  virtual void Execute(const QString& command, const QString& value = {}) = 0;
  // Puts a new first block into the document, and the caret at its start.
  virtual void Prepend(const QString& html) = 0;
  // Events are handled while it waits for the engine.
  virtual Result<QString> DocumentHtml() = 0;
};

}  // namespace platform
