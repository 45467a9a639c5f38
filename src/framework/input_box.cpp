#include "framework/input_box.h"

#include "framework/flat_style.h"
#include "framework/messages.h"

namespace framework {

namespace {

constexpr auto kQuestionKey = "Prompt";

}  // namespace

frmInput::frmInput(Suite& suite, QWidget* parent, const DialogManner& manner, bool password_mode,
                   const QString& question, const QString& suggestion)
    : SkinDialog(suite, parent, suite.DaverizeSkin(),
                 {.caption = Suite::TitleOf("Input"), .section = "INPUT", .manner = manner}) {
  AddCommands({{"OK", [this] { AcceptInput(); }}});
  connect(&txtInput_, &QLineEdit::returnPressed, this, &frmInput::AcceptInput);
  if (!PlaceByKey(txtInput_, "InputBox")) txtInput_.setGeometry(24, 40, 291, 30);
  if (password_mode) SetPasswordChar(txtInput_, '#');
  if (PlaceByKey(lblQuestion_, kQuestionKey)) {
    lblQuestion_.setTextFormat(Qt::PlainText);
    lblQuestion_.setWordWrap(true);
    lblQuestion_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblQuestion_.setText(question);
    lblQuestion_.setAccessibleName(question);
  } else {
    lblQuestion_.hide();
  }
  txtInput_.setText(suggestion);
  txtInput_.selectAll();
  txtInput_.setFocus();
}

bool frmInput::AsksAnyQuestion(const Suite& suite) {
  return !suite.DaverizeSkin().Text("INPUT", kQuestionKey).isEmpty();
}

std::optional<QString> AskPassword(Suite& suite, QWidget* parent, const DialogManner& manner, const QString& question,
                                   const QString& suggestion) {
  if (!frmInput::AsksAnyQuestion(suite)) {
    return AskAnswer(parent, {.text = question, .suggestion = suggestion, .masked = true});
  }
  frmInput box(suite, parent, manner, true, question, suggestion);
  box.ShowModal();
  if (box.result() != QDialog::Accepted) return std::nullopt;
  return box.InputText();
}

}  // namespace framework
