#pragma once
// Amounts of money (in platinum coins; a crystal coin counts 100) and the die's face.
#include <cstdint>

#include "game/stand.h"

namespace zarvik::game {

inline constexpr const char* kAlarmFile = "alert.wav";

// Coins lying in container 0 itself (not those inside the platinum backpack).
int32_t MainBpMoney(Stand& stand);
// Coins in slots 0 and 1 of the two browse fields.
int32_t CounterMoney(Stand& stand);
// Container 0 including the platinum backpack, which it opens and leaves again; sounds the
// alarm when "Alarm if PC = 0" is ticked and no platinum coin is found.
int32_t TotalMoney(Stand& stand);
// The face of the die in slots 0 to 2 of a depot field (the highest when several), or 0.
int32_t ReadDiceRoll(Stand& stand);
// The face of a single die lying in container 0, or 0.
int32_t ReadDiceRollInMainBp(Stand& stand);
// Starts "alert.wav" and returns at once.
void PlayAlarm(Stand& stand);

}  // namespace zarvik::game
