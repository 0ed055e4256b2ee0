#pragma once
// The window messages that drive the client's login screen: characters, keys and the click
// into the account field, each delivered synchronously to the client's window.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/client_os.h"

namespace zarvik::reconnect {

// The mouse position that clicks into the account field: x = |Left| + 88 and
// y = Bottom - caption - 175, packed like a mouse message's position (x in the low word, y in
// the high word, each as a 16-bit screen coordinate; negative values keep their sign bits the
// way the receiver reads them back). An unknown window counts as an empty rectangle at 0,0.
uint32_t ClickPoint(const std::optional<platform::Rect>& window_rect, int32_t caption_height);

// One client window's keyboard and mouse, as the login routine uses them.
class ClientInput {
 public:
  ClientInput(platform::ClientOs& os, platform::WindowHandle window) : os_(os), window_(window) {}

  // WM_CHAR with the character's code (its byte, 0 to 255) as both parameters.
  void Char(char c);
  void CharCode(uint32_t code);
  // WM_KEYDOWN / WM_KEYUP with the virtual key and 0.
  void KeyDown(uint32_t virtual_key);
  void KeyUp(uint32_t virtual_key);
  // Mouse messages at a packed position: move (flags 0), left button down and up (flag 1).
  void MouseMove(uint32_t point);
  void LeftDown(uint32_t point);
  void LeftUp(uint32_t point);

 private:
  void Send(uint32_t message, uint32_t wparam, uint32_t lparam);

  platform::ClientOs& os_;
  platform::WindowHandle window_;
};

}  // namespace zarvik::reconnect
