#include "game/stand.h"

#include "common/convert.h"
#include "game/custody_step.h"

namespace zarvik::game {

int32_t Stand::Int(std::string_view control) const { return StrToInt(main.Text(control)); }

// The client moves on while the stand waits: what it read before is forgotten on both sides of
// the wait (a handler that runs inside it starts afresh too).
void Stand::Sleep(int64_t ms) {
  mem.Forget();
  clock.Sleep(ms);
  mem.Forget();
  ReconcileNow(*this);
}

}  // namespace zarvik::game
