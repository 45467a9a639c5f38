// The suite's lock: a protected button runs only after the password was typed.
#pragma once

#include "framework/dialog_manner.h"

namespace framework {

// The flag is read afresh from the skin, so a change in the settings program applies at once. True when the button's
// command may run.
bool PassPasswordGate(Suite& suite, QWidget* parent, const Skin& skin, const ButtonEntry& button,
                      const DialogManner& manner = {});

}  // namespace framework
