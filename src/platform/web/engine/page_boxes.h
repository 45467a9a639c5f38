// The boxes that a page's script brings up: a message, a question and a line to type, and the question before a
// page's request to print once it has printed a few times. Each stands over its own page only, as a tab holds it, and
// the window's own buttons, Close among them, stay in reach. After the first few from one document, a box offers to
// stop the rest.
//
// The engine waits for the answer with all its pages, so no box waits while its page is hidden: a question there is
// answered as Cancel would, and a message is held until the page is shown again.
#pragma once

#include <QDialog>
#include <QPointer>
#include <optional>

namespace platform {

class PageBoxes {
 public:
  enum class Kind { Message, Question, Line, Print };

  explicit PageBoxes(QWidget& page) : page_(page) {}

  // The user asked for another document: its boxes count anew, and come again once it is there (AllowAgain).
  void Reset() { asked_ = print_asked_ = 0; }
  void AllowAgain() { stopped_ = false; }
  bool Stopped() const { return stopped_ || closed_; }
  bool Closed() const { return closed_; }

  // Nothing when it was cancelled, stopped or the page closed; else what was typed in the line, if there is one.
  // `from` names the page as its address does.
  std::optional<QString> Ask(Kind kind, const QString& from, const QString& text, const QString& line = {});
  // Whether the page, which is on show, may print now: asked of the user where it has printed before.
  bool MayPrint(const QString& from);
  // The print window of the page, which stands as the boxes do, hidden with its page.
  void HoldWhileOpen(QDialog& dialog);

  // The page was shown or hidden.
  void FollowPage();
  // The page goes: the box that is up answers as Cancel would, and none comes again.
  void Close();

 private:
  struct Message {
    QString from;
    QString text;
  };

  void ShowHeldMessage();

  QWidget& page_;
  int asked_ = 0;
  int print_asked_ = 0;
  bool stopped_ = false;
  bool closed_ = false;
  QPointer<QDialog> up_;
  // What the box that is up asks, when the script waits for it; else the print window is up.
  std::optional<Message> up_message_;
  bool up_is_script_ = false;
  std::optional<Message> held_;
};

}  // namespace platform
