#include "game/stand.h"

#include "common/convert.h"

namespace zarvik::game {

int32_t Stand::Int(std::string_view control) const { return StrToInt(main.Text(control)); }

}  // namespace zarvik::game
