#include "platform/web/engine/editing_page.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QWebEngineScript>

namespace platform {
namespace {

// The document's members are reached through their prototypes, for an element can hide them by taking their name.
constexpr auto kEditorScript = R"(
globalThis.editor = (watched => {
  const call = (name, ...values) => Document.prototype[name].call(document, ...values);
  const get = name => Reflect.get(Document.prototype, name, document);
  const caretToStart = node => call('getSelection').collapse(node, 0);
  const report = () => console.info(JSON.stringify({
    enabled: watched.filter(name => call('queryCommandEnabled', name)),
    latched: watched.filter(name => call('queryCommandState', name)),
    block: call('queryCommandValue', 'formatBlock'),
  }));

  Reflect.set(Document.prototype, 'designMode', 'on', document);
  call('execCommand', 'defaultParagraphSeparator', false, 'p');
  caretToStart(get('body'));
  for (const event of ['selectionchange', 'keyup']) call('addEventListener', event, report);
  // Unlike input, beforeinput comes from the user alone, never from execCommand.
  call('addEventListener', 'beforeinput', () => console.info('typed'), {once: true});
  console.info('ready');

  return {
    execute(command, value) {
      call('execCommand', command, false, value);
      report();
    },
    prepend(html) {
      const block = call('createElement', 'div');
      block.innerHTML = html;
      get('body').prepend(block);
      caretToStart(block);
      get('defaultView').scrollTo(0, 0);
    },
    html: () => get('documentElement').outerHTML,
  };
}))";

QString Json(const QJsonArray& values) { return QJsonDocument(values).toJson(QJsonDocument::Compact); }

QSet<QString> NamesIn(const QJsonValue& list) {
  const QStringList names = list.toVariant().toStringList();
  return {names.begin(), names.end()};
}

}  // namespace

EditingPage::EditingPage(QWidget* parent, HtmlEditorEvents events)
    : HtmlEditor(parent),
      events_(std::move(events)),
      view_(*this, {},
            {QWebEnginePage::Undo, QWebEnginePage::Redo, QWebEnginePage::Cut, QWebEnginePage::Copy,
             QWebEnginePage::Paste, QWebEnginePage::PasteAndMatchStyle, QWebEnginePage::SelectAll}) {
  view_.Document().reported = [this](const QString& text) { TakeReport(text); };
  const QString watched = Json(QJsonArray::fromStringList(events_.watched_commands));
  view_.Document().RunInEveryDocument(kEditorScript + ('(' + watched + ");"));
}

Result<QString> EditingPage::DocumentHtml() {
  QEventLoop loop;
  // The answer may come when the program's end has cut the wait short.
  const auto answer = std::make_shared<QVariant>();
  connect(&view_.Document(), &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
  Call("html", {}, [answer, waiting = QPointer(&loop)](const QVariant& value) {
    *answer = value;
    if (waiting) QMetaObject::invokeMethod(waiting, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  if (answer->toString().isEmpty()) return Error{"The editor does not answer."};
  return answer->toString();
}

void EditingPage::Call(const QString& function, const QJsonArray& arguments,
                       const std::function<void(const QVariant&)>& done) {
  const QString script = "globalThis.editor?." + function + "(..." + Json(arguments) + ')';
  view_.Document().runJavaScript(script, QWebEngineScript::ApplicationWorld, done);
}

void EditingPage::TakeReport(const QString& text) const {
  if (text == "ready") return events_.document_ready();
  if (text == "typed") return events_.typed();
  const QJsonObject state = QJsonDocument::fromJson(text.toUtf8()).object();
  if (state.isEmpty()) return;
  events_.display_changed({NamesIn(state["enabled"]), NamesIn(state["latched"]), state["block"].toString()});
}

}  // namespace platform
