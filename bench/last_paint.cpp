// last_paint QUIET_MILLISECONDS: prints "ready", waits until the screen has changed and then stayed as it is for that
// long, and prints the monotonic time of the last change and the longest time between two changes, in seconds.

#include <poll.h>
#include <xcb/damage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  char* end = nullptr;
  const long quiet = std::strtol(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0' || quiet <= 0 || quiet > 60'000) return 2;
  xcb_connection_t* x11 = xcb_connect(nullptr, nullptr);
  std::free(xcb_damage_query_version_reply(x11, xcb_damage_query_version(x11, 1, 1), nullptr));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x11)).data->root;
  xcb_damage_create(x11, xcb_generate_id(x11), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  std::free(xcb_get_input_focus_reply(x11, xcb_get_input_focus(x11), nullptr));
  const auto drain = [&] {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x11)) std::free(event);
  };
  drain();
  if (std::puts("ready") < 0 || std::fflush(stdout) != 0) return 1;

  std::chrono::duration<double> last{0};
  std::chrono::duration<double> longest_gap{0};
  pollfd socket{xcb_get_file_descriptor(x11), POLLIN};
  for (int patience = 60'000; poll(&socket, 1, patience) > 0 && !xcb_connection_has_error(x11);
       patience = static_cast<int>(quiet)) {
    const std::chrono::duration<double> now = std::chrono::steady_clock::now().time_since_epoch();
    if (last.count() > 0) longest_gap = std::max(longest_gap, now - last);
    last = now;
    drain();
  }
  std::printf("%f %f\n", last.count(), longest_gap.count());
}
