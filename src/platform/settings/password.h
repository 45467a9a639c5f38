// The password of protected buttons, kept only as a salted crypt(3) hash.
#pragma once

#include "platform/base/result.h"

namespace platform {

Result<QString> HashPassword(const QString& password);
// An empty hash stands for the empty password; a damaged one matches nothing.
bool VerifyPassword(const QString& typed, const QString& hash);

}  // namespace platform
