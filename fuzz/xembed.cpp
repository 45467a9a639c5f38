// Events on the X11 tray's windows, which any program can send: every 32 bytes of the input are one. Only a request to
// dock may come from another program, and it names the window in the message.
#include <cstring>
#include <memory>

#include "fuzz.h"
#include "platform/tray/embedded_icons.h"

using platform::ReadTrayEvent;
using platform::TrayEvent;

namespace {

constexpr xcb_atom_t kOpcode = 301;
// An event on the wire; the library adds the whole sequence number behind it.
constexpr size_t kEventSize = 32;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (size_t at = 0; at + kEventSize <= size; at += kEventSize) {
    // An event of its own size on the heap, so that a read past its end is seen.
    const auto event_copy = std::make_unique<xcb_generic_event_t>();
    std::memcpy(event_copy.get(), data + at, kEventSize);
    const xcb_generic_event_t& event = *event_copy;
    const TrayEvent asked = ReadTrayEvent(event, kOpcode);
    const bool sent = event.response_type & 0x80;
    if (sent)
      fuzz::Require(asked.kind == TrayEvent::Kind::None || asked.kind == TrayEvent::Kind::Dock,
                    "only a request to dock is taken from another program");
    if (asked.kind == TrayEvent::Kind::Dock) {
      const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
      fuzz::Require(message.type == kOpcode && message.data.data32[1] == 0 && asked.window == message.data.data32[2],
                    "a request to dock names the window in the message");
    }
  }
  return 0;
}
