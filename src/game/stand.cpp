#include "game/stand.h"

#include <algorithm>

#include "common/convert.h"
#include "common/errors.h"
#include "game/chat_reader.h"
#include "game/custody_step.h"
#include "model/catalogue.h"

namespace zarvik::game {

int32_t Stand::Int(std::string_view control) const {
  try {
    return StrToInt(main.Text(control));
  } catch (const ConvertError& e) {
    // Which box holds the bad number, for whoever reads the log.
    const model::ControlSpec* entry = model::FindControl(model::Window::Main, control);
    const std::string_view caption = entry && !entry->caption.empty() ? entry->caption : control;
    throw ConvertError(e.what(), std::string(caption));
  }
}

// The client moves on while the stand waits: what it read before is forgotten on both sides of
// the wait (a handler that runs inside it starts afresh too).
void Stand::Sleep(int64_t ms) {
  // The books look at the client at least this often: a player picking up and the next one
  // laying within one long wait would otherwise merge into one change of the counter.
  constexpr int64_t kLookEveryMs = 100;
  int64_t left = std::max<int64_t>(ms, 0);
  do {
    const int64_t slice = std::min(left, kLookEveryMs);
    mem.Forget();
    clock.Sleep(slice);
    mem.Forget();
    ReconcileNow(*this);
    WatchForHiddenCommand(*this);
    left -= slice;
  } while (left > 0);
}

}  // namespace zarvik::game
