#include "game/roll_watch.h"

#include <algorithm>

#include "game/chat_reader.h"
#include "game/money.h"

namespace zarvik::game {
namespace {

constexpr std::string_view kRolled = " rolled a ";
constexpr size_t kTimeLength = 6;  // "HH:MM "
// The stand looks as often as its waits look at the client anyway.
constexpr int64_t kLookEveryMs = 100;

}  // namespace

std::optional<std::string> RollLineRoller(const std::string& line) {
  // "... rolled a n." with n a face
  const size_t tail = kRolled.size() + 2;
  if (line.size() < kTimeLength + tail || line.back() != '.') return std::nullopt;
  const char face = line[line.size() - 2];
  if (face < '1' || face > '6') return std::nullopt;
  if (line.compare(line.size() - tail, kRolled.size(), kRolled) != 0) return std::nullopt;
  // The roller says it about themselves, as a monster says it: "Name: Name", no level.
  const std::string_view who =
      std::string_view(line).substr(kTimeLength, line.size() - kTimeLength - tail);
  if (who.size() < 3 || (who.size() - 2) % 2 != 0) return std::nullopt;
  const size_t half = (who.size() - 2) / 2;
  if (who.substr(half, 2) != ": " || who.substr(0, half) != who.substr(half + 2)) {
    return std::nullopt;
  }
  return std::string(who.substr(0, half));
}

RollWatch::RollWatch(Stand& stand)
    : stand_(stand),
      own_name_(stand.mem.getName()),
      line_(ReadChatLine(stand)),
      face_(ReadDiceRoll(stand)) {}

void RollWatch::Wait(int64_t ms) {
  int64_t left = std::max<int64_t>(ms, 0);
  do {
    const int64_t slice = std::min(left, kLookEveryMs);
    stand_.Sleep(slice);
    Look();
    left -= slice;
  } while (left > 0);
}

void RollWatch::Look() {
  const std::string line = ReadChatLine(stand_);
  if (line != line_) {
    line_ = line;
    const auto roller = RollLineRoller(line);
    if (roller && *roller != own_name_ && !foreign_) foreign_ = *roller;
  }
  const int32_t face = ReadDiceRoll(stand_);
  if (face != face_) {
    face_ = face;
    // A die that went away and came back is no roll; the reading after the wait sees it gone.
    if (face != 0 && ++changes_ > 1 && !foreign_) foreign_ = "";
  }
}

std::optional<std::string> RollWatch::Foreign() const { return foreign_; }

}  // namespace zarvik::game
