#pragma once
// The custody books on disk. After every change of the books, what changed goes to the journal:
// a lot for each counter lot, for each lot in flight (entered before its move is sent) and for
// the stand's own coins in each bag place, and an owed amount for each player with a share of
// the bag or with coins a round under way has moved and the ledger not booked yet. At a start
// the books an earlier stand left in the journal are taken over.
#include <cstdint>
#include <map>
#include <string>

#include "game/custody.h"
#include "journal/journal.h"

namespace zarvik::game {

struct Stand;

// What the ledger's rows of this session took and paid for one player.
struct RowsBooked {
  int64_t taken = 0;
  int64_t paid = 0;
};

class CustodyRecorder {
 public:
  // Appends what changed since the last call; nothing while the journal is closed. A title of
  // the bag not seen yet keeps the one the journal has.
  void Record(const Custody& books, const std::map<std::string, RowsBooked>& rows,
              const journal::BagTitles& bag, journal::Journal& journal);
  // The journal just opened holds these books; `numbers` names the restored lots by the keys
  // the recorder gives the model's lots (what the model did not take over is retired).
  void Adopt(const journal::RestoredBooks& restored, std::map<std::string, int64_t> numbers);

 private:
  std::map<std::string, int64_t> numbers_;           // a lot's key: its number in the journal
  std::map<int64_t, journal::LotChange> written_;    // the live lots as the journal holds them
  std::map<std::string, journal::OwedAmount> owed_;  // as the journal holds them
  journal::BagTitles bag_;                           // as the journal holds them
  int64_t next_lot_ = 1;
};

// Appends what changed in the stand's books to its journal, when it keeps one.
void RecordBooks(Stand& stand);

// Takes over what an earlier stand's journal left: its lots and owed amounts become the books
// (when the books have not seen the client yet; otherwise only the owed amounts carry over, out
// of the stand's share), and what a round cut short had moved becomes a row of its own. Should
// the platinum backpack the earlier stand opened still stand in place of the main container (it
// stopped in the middle of a payout, a money count or a restack), the stand goes back up.
void RestoreCustody(Stand& stand, const journal::RestoredBooks& restored);
// The books start afresh on a client that is not the one the journal was kept for: what the
// journal held is written off as gone, and this session's books follow.
void ForgetCustody(Stand& stand, const journal::RestoredBooks& restored);

}  // namespace zarvik::game
