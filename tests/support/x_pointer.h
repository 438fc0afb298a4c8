#pragma once
// The mouse as a user moves it: the pointer moved, its left button
// pressed and released and its wheel turned through the X server's test extension, so the
// events reach the program the way a real mouse's do, from the X server.
// Positions are on the screen (root-window coordinates).

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>

namespace x_pointer {

inline xcb_extension_t& Test_Extension() {
  static xcb_extension_t e{"XTEST", 0};
  return e;
}

// Whether the X server offers the test extension.
inline bool Available(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* r = c ? xcb_get_extension_data(c, &Test_Extension()) : nullptr;
  return r && r->present;
}

// One input event the server takes as the user's: 4 button press, 5 button
// release (detail: the button), 6 pointer motion (detail 0: to x, y).
inline void Fake_Input(xcb_connection_t* c, uint8_t type, uint8_t detail, int x, int y) {
  struct Request {
    uint8_t major, minor;
    uint16_t length;
    uint8_t type, detail;
    uint16_t unused0;
    uint32_t time, root;
    uint32_t unused1, unused2;
    int16_t x, y;
    uint32_t unused3;
    uint16_t unused4;
    uint8_t unused5, device;
  } req{};
  static_assert(sizeof(Request) == 36, "the request's wire size");
  req.type = type;
  req.detail = detail;
  req.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  req.x = static_cast<int16_t>(x);
  req.y = static_cast<int16_t>(y);
  constexpr uint8_t kFakeInput = 2;
  static const xcb_protocol_request_t proto{2, &Test_Extension(), kFakeInput, 1};
  iovec parts[4];
  parts[2].iov_base = &req;
  parts[2].iov_len = sizeof(req);
  parts[3].iov_base = nullptr;
  parts[3].iov_len = 0;
  xcb_send_request(c, 0, parts + 2, &proto);
  xcb_flush(c);
}

inline void Move(xcb_connection_t* c, int x, int y) { Fake_Input(c, 6, 0, x, y); }
inline void Press(xcb_connection_t* c) { Fake_Input(c, 4, 1, 0, 0); }
inline void Release(xcb_connection_t* c) { Fake_Input(c, 5, 1, 0, 0); }
// One notch of the wheel turned down (toward the user): button 5 pressed
// and released, as the X server reports a wheel.
inline void Wheel_Down(xcb_connection_t* c) {
  Fake_Input(c, 4, 5, 0, 0);
  Fake_Input(c, 5, 5, 0, 0);
}
// One notch turned up (away from the user): button 4.
inline void Wheel_Up(xcb_connection_t* c) {
  Fake_Input(c, 4, 4, 0, 0);
  Fake_Input(c, 5, 4, 0, 0);
}

}  // namespace x_pointer
