#include "platform/base/result.h"

#include <system_error>

Error Error::FromCode(const QString& subject, int code) {
  return {subject + ": " + QString::fromStdString(std::generic_category().message(code)), code};
}
