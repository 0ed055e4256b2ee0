#include "game/stand.h"

#include "common/convert.h"
#include "game/unclaimed.h"

namespace zarvik::game {

int32_t Stand::Int(std::string_view control) const { return StrToInt(main.Text(control)); }

void Stand::Sleep(int64_t ms) {
  clock.Sleep(ms);
  WatchCounter(*this);
}

}  // namespace zarvik::game
