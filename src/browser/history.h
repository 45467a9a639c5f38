// The last hundred addresses, newest first: the keys "history1" to "history100" of history.ini.
#pragma once

#include "platform/files/ini_file.h"

namespace browser {

// No address that a person uses is longer; a longer one is not kept, so that the file and its lists stay small.
inline constexpr int kLongestAddress = 8 * 1024;

class History {
 public:
  explicit History(const platform::SuitePath& suite_folder) : file_(suite_folder / "history.ini") {}

  // Moves the address to the head. False when it is not worth keeping, or was the last one added.
  Result<bool> AddToHistory(const QString& url);
  // Every character that could pass for another is percent-encoded.
  QStringList Addresses() const;
  const QString& LastHistoryUrl() const { return last_; }

 private:
  platform::IniFile file_;
  QString last_;
};

}  // namespace browser
