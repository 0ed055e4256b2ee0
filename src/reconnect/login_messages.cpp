#include "reconnect/login_messages.h"

namespace zarvik::reconnect {
namespace {

constexpr uint32_t kLeftButtonFlag = 1;  // MK_LBUTTON

// The low 16 bits of a coordinate, computed without overflow for any rectangle.
uint32_t Word(int64_t coordinate) { return static_cast<uint32_t>(coordinate) & 0xFFFFu; }

}  // namespace

uint32_t ClickPoint(const std::optional<platform::Rect>& window_rect, int32_t caption_height) {
  const platform::Rect r = window_rect.value_or(platform::Rect{});
  const int64_t left = r.left;
  const int64_t x = (left < 0 ? -left : left) + 88;
  const int64_t y = int64_t{r.bottom} - caption_height - 175;
  // Each coordinate in its own word: an x past 65535 must not spill into y.
  return Word(x) | (Word(y) << 16);
}

void ClientInput::Send(uint32_t message, uint32_t wparam, uint32_t lparam) {
  os_.SendWindowMessage(window_, message, wparam, lparam);
}

void ClientInput::Char(char c) { CharCode(static_cast<unsigned char>(c)); }
void ClientInput::CharCode(uint32_t code) { Send(platform::kWmChar, code, code); }
void ClientInput::KeyDown(uint32_t virtual_key) { Send(platform::kWmKeyDown, virtual_key, 0); }
void ClientInput::KeyUp(uint32_t virtual_key) { Send(platform::kWmKeyUp, virtual_key, 0); }
void ClientInput::MouseMove(uint32_t point) { Send(platform::kWmMouseMove, 0, point); }
void ClientInput::LeftDown(uint32_t point) {
  Send(platform::kWmLButtonDown, kLeftButtonFlag, point);
}
void ClientInput::LeftUp(uint32_t point) { Send(platform::kWmLButtonUp, kLeftButtonFlag, point); }

}  // namespace zarvik::reconnect
