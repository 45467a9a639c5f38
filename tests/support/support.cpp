#include "support/support.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"

namespace test {

using platform::Path;

testing::AssertionResult Ok(const Result<void>& result) {
  return result ? testing::AssertionSuccess() : testing::AssertionFailure() << result.Failure().message.toStdString();
}

bool Eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 60'000); }

Path Scratch::Write(const Path& name, const QByteArray& bytes) const {
  const Path file = Folder() / name;
  EXPECT_TRUE(Ok(platform::MakeFolder(file.parent_path())));
  EXPECT_TRUE(Ok(platform::SaveFile(file, bytes, {.sync = false})));
  return file;
}

QByteArray Scratch::Read(const Path& name) const { return platform::ReadFile(Folder() / name).ValueOr("(missing)"); }

framework::SuiteOptions ScratchSuite::Options() const {
  return {.config_folder = Folder() / "config", .suite_folder = Folder() / "suite", .shipped_folder = {}};
}

void ScratchSuite::WriteThemeFile(const QString& name, const QByteArray& bytes) const {
  Write("suite/Themes/Default" / platform::PathFromText(name), bytes);
}

void ScratchSuite::WritePicture(const QString& name, const QColor& colour, QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QBuffer buffer;
  image.save(&buffer, "bmp");
  WriteThemeFile(name, buffer.data());
}

}  // namespace test
