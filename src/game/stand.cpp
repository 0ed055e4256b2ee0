#include "game/stand.h"

#include "common/convert.h"
#include "game/custody_step.h"

namespace zarvik::game {

int32_t Stand::Int(std::string_view control) const { return StrToInt(main.Text(control)); }

void Stand::Sleep(int64_t ms) {
  clock.Sleep(ms);
  ReconcileNow(*this);
}

}  // namespace zarvik::game
