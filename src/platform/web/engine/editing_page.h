// The engine's side of an HtmlEditor.
#pragma once

#include <QJsonArray>

#include "platform/web/engine/sealed_view.h"

namespace platform {

class EditingPage : public HtmlEditor {
 public:
  EditingPage(QWidget* parent, HtmlEditorEvents events);

  void Load(const Path& file) override { view_.Document().Load(file); }
  void Execute(const QString& command, const QString& value) override { Call("execute", {command, value}); }
  void Prepend(const QString& html) override { Call("prepend", {html}); }
  Result<QString> DocumentHtml() override;

 private:
  void Call(const QString& function, const QJsonArray& arguments,
            const std::function<void(const QVariant&)>& done = {});
  void TakeReport(const QString& text) const;

  HtmlEditorEvents events_;
  SealedView view_;
};

}  // namespace platform
