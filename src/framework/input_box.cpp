#include "framework/input_box.h"

#include "framework/flat_style.h"

namespace framework {

frmInput::frmInput(Suite& suite, QWidget* parent, const DialogManner& manner, bool password_mode)
    : SkinDialog(suite, parent, suite.DaverizeSkin(),
                 {.caption = Suite::TitleOf("Input"), .section = "INPUT", .manner = manner}) {
  AddCommands({{"OK", [this] { AcceptInput(); }}});
  connect(&txtInput_, &QLineEdit::returnPressed, this, &frmInput::AcceptInput);
  if (!PlaceByKey(txtInput_, "InputBox")) txtInput_.setGeometry(24, 40, 291, 30);
  if (password_mode) SetPasswordChar(txtInput_, '#');
  txtInput_.setFocus();
}

}  // namespace framework
