#pragma once
// The stand's custody books and what the reconcile step needs besides them.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/custody.h"
#include "game/custody_journal.h"

namespace zarvik::game {

struct StandCustody {
  Custody books;
  // Lots whose outcome the procedure that sent them books itself (a round, a keeping, a
  // hand-back); any other lot settling is booked by the reconcile step.
  std::set<int64_t> collected;
  // The platinum backpack was seen to open in place of container 0 and has not gone up since.
  bool backpack_open = false;
  std::string main_name;      // container 0's name while it showed the main container
  std::string backpack_name;  // and when the backpack was seen to open in its place
  bool up_on_its_way = false;  // a container up sent, and the main container not shown since
  // An opening of the backpack was sent and not seen: held on the network it is still carried
  // out when it arrives, and a coin move sent after it would go into the backpack. Settled when
  // a later opening is seen (a fence), or when the backpack is seen to open.
  bool opening_unsettled = false;
  int64_t unmatched = 0;  // readings of money no lot explains, counted
  // The last player seen within reach of the counter who was not on the spot, and when.
  std::string bystander;
  int64_t bystander_ms = -1;
  int64_t idle_fence_seq = 0;  // the newest lot a fence at the start of a tick was sent for
  // When the stand last saw the counter or the bag, and the latest spans in which it saw
  // neither for more than a moment (a kick, the login after it): whose coins were laid or picked
  // up then is a guess.
  int64_t first_try_ms = -1;  // the first time it tried
  int64_t last_look_ms = -1;
  std::vector<std::pair<int64_t, int64_t>> unseen;
  // Who stood on the spot at the last tick, and each player's share of the bag then: an owner
  // gets their share back when they step onto the spot, or when it grew while they stood there.
  std::string on_spot;
  std::map<std::string, int64_t> share_seen;
  // The operator has been told that a stake was not taken whole; told again only after a stake
  // has been taken whole since.
  bool stake_not_taken_reported = false;
  // What this session's ledger rows took and paid for each player: beside the owner books, what
  // a round under way has moved and not booked yet.
  std::map<std::string, RowsBooked> rows_booked;
  CustodyRecorder recorder;  // the books' changes into the journal
};

}  // namespace zarvik::game
