#include <sys/stat.h>

#include "framework/suite.h"
#include "support/support.h"

namespace framework {
namespace {

class HeardSounds : public DesktopOutputs {
 public:
  void PlaySound(const platform::Path& file, bool) override { played.push_back(file.lexically_normal()); }
  void StopSounds() override {}
  Result<void> ToggleShowingDesktop() override { return {}; }

  std::vector<platform::Path> played;
};

// A downloaded theme may name any file as a sound; one that could never end is not played.
TEST(SkinSound, IsPlayedFromAFileOfAnyFolderButNeverFromAPipeOrADevice) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile("click.wav", "RIFF");
  mkfifo((scratch / "suite/Themes/Default/pipe.wav").c_str(), 0600);
  const platform::Path outside = scratch.Write("outside.wav", "RIFF");
  const auto heard = std::make_shared<HeardSounds>();
  SuiteOptions options = scratch.Options();
  options.desktop = heard;
  Suite suite("App", options);

  const std::pair<QString, platform::Path> cases[] = {
      {"click", scratch / "suite/Themes/Default/click.wav"},
      {"..\\..\\..\\outside", outside},
      {platform::PathText(outside), outside},
      {"pipe", {}},
      {"/dev/zero", {}},
      {"/dev/stdin", {}},
  };
  for (const auto& [name, file] : cases) {
    heard->played.clear();
    suite.PlaySkinSound(name);
    EXPECT_EQ(heard->played, file.empty() ? std::vector<platform::Path>() : std::vector{file}) << name.toStdString();
  }
}

}  // namespace
}  // namespace framework
