#include "platform/settings/password.h"

#include <crypt.h>

#include <memory>

namespace platform {
namespace {

Result<QString> Crypt(const QString& password, const char* setting) {
  const auto scratch = std::make_unique<crypt_data>();
  const char* hash = crypt_rn(password.toUtf8().constData(), setting, scratch.get(), sizeof(crypt_data));
  if (!hash) return Error::FromCode("The password cannot be used", errno);
  return QString::fromLatin1(hash);
}

}  // namespace

Result<QString> HashPassword(const QString& password) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn(nullptr, 0, nullptr, 0, salt, sizeof salt)) return Error::FromCode("No salt", errno);
  return Crypt(password, salt);
}

bool VerifyPassword(const QString& typed, const QString& hash) {
  if (hash.isEmpty()) return typed.isEmpty();
  const auto attempt = Crypt(typed, hash.toLatin1().constData());
  return attempt && *attempt == hash;
}

}  // namespace platform
