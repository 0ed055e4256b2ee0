#include "reconnect/home_square.h"

#include <cstdlib>

#include "game/stand_guard.h"
#include "platform/types.h"
#include "reconnect/stand_squares.h"

namespace zarvik::reconnect {
namespace {

constexpr int64_t kStepEveryMs = 1000;

model::MapSquare Here(game::Stand& stand) {
  const SelfPosition p = ReadSelfPosition(stand.mem);
  return {p.x, p.y, p.z};
}

std::string Text(const model::MapSquare& s) { return PositionText({s.x, s.y, s.z}); }

// The arrow that takes the character one square nearer, along x on even tries and along y on
// odd ones (either way first, so that one blocked square in between does not stop it); 0 when
// it stands there.
uint32_t ArrowTowards(const model::MapSquare& at, const model::MapSquare& to, int attempt) {
  const int64_t dx = static_cast<int64_t>(to.x) - at.x;
  const int64_t dy = static_cast<int64_t>(to.y) - at.y;
  const uint32_t along_x = dx > 0 ? platform::kVkRight : dx < 0 ? platform::kVkLeft : 0;
  const uint32_t along_y = dy > 0 ? platform::kVkDown : dy < 0 ? platform::kVkUp : 0;
  if (along_x == 0) return along_y;
  if (along_y == 0) return along_x;
  return attempt % 2 == 0 ? along_x : along_y;
}

}  // namespace

void NoteStandSquare(game::Stand& stand) {
  if (stand.main.Checked("CheckBox5") && !stand.state.SetUpPending) {
    game::NoteStandSquareIfDue(stand);
  }
}

bool WalkToStandSquare(game::Stand& stand, ClientInput& input, int64_t max_ms) {
  const model::MapSquare* noted = stand.state.StandSquare.In(stand.state.ClientWindow);
  if (noted == nullptr) return true;
  const model::MapSquare to = *noted;
  for (int attempt = 0;; ++attempt) {
    const model::MapSquare at = Here(stand);
    if (at == to) return true;
    const bool near = at.z == to.z && std::llabs(static_cast<int64_t>(to.x) - at.x) <= 1 &&
                      std::llabs(static_cast<int64_t>(to.y) - at.y) <= 1;
    if (!near || (attempt > 0 && attempt * kStepEveryMs >= max_ms)) return false;
    const uint32_t arrow = ArrowTowards(at, to, attempt);
    input.KeyDown(arrow);
    stand.Sleep(50);
    input.KeyUp(arrow);
    stand.Sleep(kStepEveryMs);
  }
}

std::string WhereText(game::Stand& stand) {
  std::string text = "at " + Text(Here(stand));
  if (const model::MapSquare* noted = stand.state.StandSquare.In(stand.state.ClientWindow)) {
    text += ", the stand's square " + Text(*noted);
  }
  return text;
}

}  // namespace zarvik::reconnect
