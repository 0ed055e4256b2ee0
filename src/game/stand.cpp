#include "game/stand.h"

#include "common/convert.h"
#include "common/errors.h"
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
  mem.Forget();
  clock.Sleep(ms);
  mem.Forget();
  ReconcileNow(*this);
}

}  // namespace zarvik::game
