#include "platform/base/result.h"

#include <system_error>

Error Error::FromCode(const QString& subject, int code) {
  // What the user can mend comes first, in plain words.
  if (code == ENOSPC) return {"The disk is full. " + subject + " could not be written.", code};
  if (code == EDQUOT) return {"Your share of the disk is used up. " + subject + " could not be written.", code};
  return {subject + ": " + QString::fromStdString(std::generic_category().message(code)), code};
}
