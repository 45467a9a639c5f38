// What the tests share: scratch folders, a suite inside one, and readable failures.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QTemporaryDir>

#include "framework/suite.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* out) { *out << testing::PrintToString(bytes.toStdString()); }
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace test {

// EXPECT_TRUE(Ok(result)) shows the reason of a failure.
testing::AssertionResult Ok(const Result<void>& result);

// Handles events until the condition holds; false when it never does.
bool Eventually(const std::function<bool()>& condition);

// A folder that goes with the object.
class Scratch {
 public:
  // The toolkit cannot remove a name that is not UTF-8.
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }

  platform::Path operator/(const platform::Path& name) const { return Folder() / name; }
  platform::Path Folder() const { return platform::PathFromText(folder_.path()); }

  // Makes missing folders on the way.
  platform::Path Write(const platform::Path& name, const QByteArray& bytes) const;
  QByteArray Read(const platform::Path& name) const;

 private:
  QTemporaryDir folder_;
};

// A suite with an empty theme: the store in "config", the suite folder in "suite".
class ScratchSuite : public Scratch {
 public:
  framework::SuiteOptions Options() const;
  void WriteThemeFile(const QString& name, const QByteArray& bytes) const;
  void WritePicture(const QString& name, const QColor& colour, QSize size = {8, 8}) const;
};

}  // namespace test
