#include "reconnect/login_messages.h"

#include <gtest/gtest.h>

#include <climits>

#include "presence/recording_stand.h"

namespace zarvik::reconnect {
namespace {

TEST(ClickPoint, PacksAbsoluteLeftPlus88AndBottomLessCaptionAnd175) {
  struct Case {
    const char* name;
    std::optional<platform::Rect> rect;
    int32_t caption;
    uint32_t expected;
  };
  const Case cases[] = {
      {"window at the origin", platform::Rect{0, 0, 800, 600}, 23, (402u << 16) | 88u},
      {"window off the left edge counts its distance", platform::Rect{-100, 20, 700, 620}, 23,
       (422u << 16) | 188u},
      {"taller caption", platform::Rect{100, 50, 900, 650}, 30, (445u << 16) | 188u},
      // A y above the screen keeps its sign in the high word, as a mouse message carries it.
      {"bottom above the click offset", platform::Rect{0, -500, 800, 100}, 23,
       (0xFF9Eu << 16) | 88u},
      // x past 65535 stays in the low word instead of spilling into y.
      {"x beyond 16 bits", platform::Rect{70000, 0, 70800, 600}, 23,
       (402u << 16) | ((70088u) & 0xFFFFu)},
      {"the most negative left", platform::Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 23,
       ((static_cast<uint32_t>(INT32_MAX) - 198u) & 0xFFFFu) << 16 | 88u},
      {"unknown window: an empty rectangle", std::nullopt, 23,
       (static_cast<uint32_t>(-198) & 0xFFFFu) << 16 | 88u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClickPoint(c.rect, c.caption), c.expected);
  }
}

TEST(ClientInput, SendsCharacterCodesAsBothParametersAndBytesAboveAsciiUnsigned) {
  testing::Journal journal;
  testing::RecordingClient os(journal);
  ClientInput input(os, testing::RecordingClient::kWindow);
  input.Char('a');
  input.Char('\xE9');  // a Latin-1 letter in a password
  input.CharCode(9);
  input.KeyDown(40);
  input.KeyUp(40);
  input.MouseMove(0x01920058);
  input.LeftDown(0x01920058);
  input.LeftUp(0x01920058);
  const testing::Journal expected = {
      "char 97 97", "char 233 233",    "char 9 9",         "keydown 40 0",
      "keyup 40 0", "move 0 01920058", "ldown 1 01920058", "lup 1 01920058",
  };
  EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace zarvik::reconnect
