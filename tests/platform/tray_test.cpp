#include <sys/stat.h>

#include <QImage>
#include <cstring>

#include "platform/desktop/bar_tips.h"
#include "platform/desktop/icons.h"
#include "platform/tray/embedded_icons.h"
#include "platform/tray/notifier_menu.h"
#include "support/support.h"

namespace platform {
namespace {

TEST(TipBesideBar, StandsWholeOnTheScreenBesideTheBarOnTheSideOfTheMiddle) {
  const QRect screen(0, 0, 1024, 768);
  const QRect bottom(0, 728, 1024, 40), top(0, 0, 1024, 40), left(0, 0, 48, 768), right(976, 0, 48, 768);
  const std::tuple<QRect, QRect, QRect> cases[] = {
      {{339, 760, 127, 45}, bottom, {339, 683, 127, 45}},  // below the screen
      {{363, 718, 21, 22}, bottom, {363, 706, 21, 22}},    // over the bar's upper edge
      {{1000, 748, 80, 22}, bottom, {944, 706, 80, 22}},   // beyond the right edge too
      {{-20, 20, 60, 22}, top, {0, 40, 60, 22}},
      {{30, 300, 60, 22}, left, {48, 300, 60, 22}},
      {{990, 760, 60, 22}, right, {916, 746, 60, 22}},
      {{300, 500, 60, 22}, bottom, {300, 706, 60, 22}},  // above the bar already, but apart from it
  };
  for (const auto& [tip, bar, expected] : cases) EXPECT_EQ(TipBesideBar(tip, bar, screen), expected) << tip.x();
  const QRect second_screen(1024, 0, 1920, 1080);
  EXPECT_EQ(TipBesideBar({1400, 1068, 135, 53}, {1024, 1040, 1920, 40}, second_screen), QRect(1400, 987, 135, 53));
}

// Another program can send the tray any event; one that only the server may send is then taken for a fake.
// A desktop entry or a tray client may name any file as its icon.
TEST(DesktopIcon, IsTakenFromAPictureFileButNeverFromAPipe) {
  const test::Scratch scratch;
  mkfifo((scratch / "pipe.png").c_str(), 0600);
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(PathText(scratch / "red.png")));
  const QString folder = PathText(scratch.Folder());
  EXPECT_TRUE(DesktopIcon({folder + "/pipe.png"}).isNull());
  EXPECT_FALSE(DesktopIcon({folder + "/pipe.png", folder + "/red.png"}).isNull());
  EXPECT_TRUE(DesktopIcon({PathText(std::filesystem::relative(scratch / "pipe.png"))}).isNull());
}

TEST(TrayEvent, OnlyARequestToDockIsTakenFromAnotherProgram) {
  constexpr xcb_atom_t kOpcode = 301;
  constexpr uint8_t kSent = 0x80;
  const auto read = [&](const auto& event) {
    xcb_generic_event_t generic{};
    std::memcpy(&generic, &event, sizeof event);
    return ReadTrayEvent(generic, kOpcode);
  };
  using enum TrayEvent::Kind;
  for (const uint8_t sent : {uint8_t{0}, kSent}) {
    const xcb_client_message_event_t dock{.response_type = uint8_t(XCB_CLIENT_MESSAGE | sent),
                                          .format = 32,
                                          .window = 1,
                                          .type = kOpcode,
                                          .data = {.data32 = {0, 0, 77, 0, 0}}};
    EXPECT_EQ(read(dock), (TrayEvent{Dock, 77}));
    const xcb_destroy_notify_event_t gone{
        .response_type = uint8_t(XCB_DESTROY_NOTIFY | sent), .event = 2, .window = 77};
    EXPECT_EQ(read(gone), (sent ? TrayEvent{} : TrayEvent{Gone, 77}));
    const xcb_reparent_notify_event_t moved{
        .response_type = uint8_t(XCB_REPARENT_NOTIFY | sent), .event = 2, .window = 77, .parent = 5};
    EXPECT_EQ(read(moved), (sent ? TrayEvent{} : TrayEvent{Moved, 77, 5}));
    const xcb_selection_clear_event_t released{.response_type = uint8_t(XCB_SELECTION_CLEAR | sent), .owner = 9};
    EXPECT_EQ(read(released), (sent ? TrayEvent{} : TrayEvent{Released, 9}));
  }
}

// An underscore marks the access key and two stand for one; the toolkit's "&" cannot be a key, so no other is made.
TEST(NotifierMenuEntry, ShowsTheLabelWithTheAccessKeyThatItMarks) {
  const std::pair<const char*, const char*> cases[] = {
      {"_Open", "&Open"}, {"Save __as", "Save _as"}, {"A & B", "A && B"}, {"___x", "_&x"}, {"_& more", "&& more"}};
  for (const auto& [label, text] : cases)
    EXPECT_EQ(ReadMenuEntry({{"label", label}}, false).text, QString(text)) << label;
}

}  // namespace
}  // namespace platform
