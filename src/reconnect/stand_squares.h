#pragma once
// Where the stand's squares are after a login: the own position as the client reports it, and
// the depot row and locker on the side that the main window's "North" box names.
#include <cstdint>
#include <string>

#include "client/memory.h"
#include "model/form.h"

namespace zarvik::reconnect {

struct SelfPosition {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
};

// x, y and z read at selfX, selfY and selfZ (0 each for a failed read).
SelfPosition ReadSelfPosition(client::TMemory& mem);
// "x,y,z" in decimal, no blanks: "32369,32241,7".
std::string PositionText(const SelfPosition& position);

inline constexpr int32_t kNorthLocker = 3499;
inline constexpr int32_t kSouthLocker = 3497;

// The side of the depot, noted before the position is known.
struct DepotSide {
  int32_t row_step = 1;  // -1 north of the character, +1 south
  int32_t locker = kSouthLocker;
};
// North ("CheckBox1") ticked: the row above and locker 3499; otherwise the row below and 3497.
DepotSide NoteDepotSide(const model::Form& main);

// The depot square (x, row, z), the counter square one west of it, and the locker to open.
struct StandSquares {
  int32_t x = 0;
  int32_t row = 0;
  int32_t z = 0;
  int32_t counter_x = 0;
  int32_t locker = kSouthLocker;
};
// Coordinates wrap like the client's 32-bit integers, so a garbage read cannot overflow.
StandSquares SquaresAt(const SelfPosition& position, const DepotSide& side);

}  // namespace zarvik::reconnect
