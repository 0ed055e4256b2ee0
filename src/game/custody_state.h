#pragma once
// The stand's custody books and what the reconcile step needs besides them.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "game/custody.h"

namespace zarvik::game {

struct StandCustody {
  Custody books;
  // Lots whose outcome the procedure that sent them books itself (a round, a keeping, a
  // hand-back); any other lot settling is booked by the reconcile step.
  std::set<int64_t> collected;
  // The platinum backpack was seen to open in place of container 0 and has not gone up since.
  bool backpack_open = false;
  std::string main_name;  // container 0's name while it showed the main container
  int64_t unmatched = 0;  // readings of money no lot explains, counted
  // Who stood on the spot at the last tick, and each player's share of the bag then: an owner
  // gets their share back when they step onto the spot, or when it grew while they stood there.
  std::string on_spot;
  std::map<std::string, int64_t> share_seen;
  // The operator has been told that a stake was not taken whole; told again only after a stake
  // has been taken whole since.
  bool stake_not_taken_reported = false;
};

}  // namespace zarvik::game
