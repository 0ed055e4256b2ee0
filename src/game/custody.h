#pragma once
// Who owns every coin the stand is responsible for, and where it is. Pure bookkeeping: it reads
// no memory and sends nothing; the stand enters every move before sending it and hands it what
// the client shows after every wait.
//
// Places: the counter (the browse field players lay on and pick up from), the main container
// and the platinum backpack inside it (together the bag). A coin is in one place, or in flight
// from one to another between the move that was sent and the reading that shows it done.
//
// Lots: on the counter, each lot has an owner (a player's name; empty for the stand) and a worth.
// In the bag coins are interchangeable, so each owner holds a share of it: what is kept for a
// player, a stake during its round, a payout not yet dropped. The stand's share is the rest.
// In flight, a lot carries its owner, its two places, its worth, the message that moved it,
// when it was sent and its place in the order the stand sent its messages.
//
// Reconcile: the only place where money differences are read. A bag place that shows more or
// less than the books expect settles the lots in flight there, oldest first, as the server
// carries messages out in the order they arrive. A lot seen carried out is a fence for every
// lot sent before it: the server has dealt with those too, and what did not arrive is back where
// it was. An action that moves no coin (the backpack opening) is a fence of its own once seen.
// A lot that is merely late settles nothing: a message held up on the network still runs when
// it arrives. Money in the bag that matches no lot is the stand's, reported for the alarm. What
// is left of a counter difference once the lots are settled was laid by the player on the spot,
// or picked up (their own lots first, then the others', oldest first), by a bystander within
// reach of the counter when there is one: someone else's coins picked up are their owner's loss.
//
// Out of sight (a kick, the login after it) the counter may change hands without a difference:
// the one who stood on the spot picks up their coins and goes, and the next lays the same. Coins
// that lay there before and still do are then in doubt between their owner and the one on the
// spot now: they stay their owner's until the newcomer claims them by betting with them (a
// pick-up is no claim: a hand that takes coins it did not lay is their owner's loss, as
// always), and the doubt ends when anyone else is seen on the spot.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zarvik::game {

enum class Place { kCounter, kMain, kBackpack };

const char* PlaceName(Place place);

struct CounterLot {
  std::string owner;  // empty: the stand's
  int64_t worth = 0;
  bool paid_out = false;  // dropped there by the stand (a payout, a hand-back)
  // The one who stood on the spot when the counter came back into sight, who may have laid
  // these coins unseen; empty: no doubt.
  std::string doubt;
};

struct Flight {
  int64_t seq = 0;  // the order in which the stand sent its messages
  std::string owner;
  Place from = Place::kCounter;
  Place to = Place::kMain;
  int64_t worth = 0;
  std::string message;
  int64_t sent_ms = 0;
  bool fenced = false;  // an action sent later has been seen carried out
};

// What the client shows, read at once after a wait; a place it does not show is nullopt.
struct Sight {
  std::optional<int64_t> counter;   // the counter's coins, when its field is open
  std::optional<int64_t> main;      // container 0's coins, when it shows the main container
  std::optional<int64_t> backpack;  // container 0's platinum, when it shows the backpack
  std::string on_spot;              // who stands on the betting spot; empty: nobody
  // A player within reach of the counter who is not on the spot, when the counter shows less
  // than the books expect: the stand cannot see who picks coins up, and a bystander's hand is
  // the one it must not book as their owner's.
  std::string bystander;
};

// A change of the counter no lot explains, booked to a player.
struct CounterChange {
  std::string owner;  // whose coins they are (laid) or were (picked up)
  int64_t worth = 0;
  std::string by;  // picked up: who picked them up (the player on the spot, or the last one)
};

struct Unmatched {
  Place place = Place::kMain;
  int64_t worth = 0;  // more (or, negative, less) than every lot accounts for
};

// What one reconcile settled.
struct Reconciled {
  std::vector<Flight> arrived;
  std::vector<Flight> returned;  // fenced without arriving: back where they were
  std::vector<CounterChange> laid;
  std::vector<CounterChange> picked_up;
  std::vector<Unmatched> unmatched;
  std::vector<CounterChange> in_doubt;  // lots put in doubt: `by` may have laid them unseen
};

// Everything that happened to one owner's coins, from the stand's side.
struct OwnerBook {
  int64_t laid = 0;       // onto the counter by the owner
  int64_t picked_up = 0;  // off the counter by them, whoever's coins they were
  int64_t lost = 0;       // of their coins on the counter, picked up by someone else
  int64_t gained = 0;     // of someone else's coins, picked up by them
  int64_t taken = 0;      // moved from the counter into the bag
  int64_t paid = 0;       // dropped from the bag onto the counter
};

// Everything the books hold about coins, as a journal keeps it and a restart restores it.
struct Holdings {
  std::vector<CounterLot> counter;
  std::vector<Flight> flights;
  std::map<std::string, int64_t> shares;  // the bag, by owner; "" the stand
  std::map<Place, int64_t> expected;      // what the books expect the places seen to show
};

class Custody {
 public:
  // Enters a move before it is sent; its seq. A lot from the counter is taken from the owner's
  // counter lots (then the others', oldest first); a lot from the bag from the owner's share.
  int64_t Enter(const std::string& owner, Place from, Place to, int64_t worth,
                const std::string& message, int64_t now_ms);
  // Enters an action that moves no coin; its seq, for Fence once it is seen carried out.
  int64_t EnterAction();
  // The action `seq` was seen carried out: every lot sent before it has been dealt with.
  void Fence(int64_t seq);
  Reconciled Reconcile(const Sight& sight);

  // Moves a share of the bag from one owner to another (a loss: the player's stake to the
  // stand; a win: the winnings from the stand to the player).
  void Transfer(const std::string& from, const std::string& to, int64_t worth);
  // What the stand holds for the owner in the bag, not counting lots in flight.
  int64_t Share(const std::string& owner) const;
  // Every owner but the stand with a share of the bag.
  std::vector<std::string> Creditors() const;
  // The owner's lots on the counter.
  int64_t OnCounter(const std::string& owner) const;
  // The lots in doubt that `player` may have laid become theirs: their owners picked theirs up
  // unseen and `player` laid the same. What changed hands, by owner.
  std::vector<CounterChange> Claim(const std::string& player);
  // The worth of the lots in doubt that `player` may have laid.
  int64_t InDoubtFor(const std::string& player) const;
  const std::vector<CounterLot>& CounterLots() const { return counter_; }
  const std::vector<Flight>& InFlight() const { return flights_; }
  bool Pending(int64_t seq) const;
  // What of a lot arrived and what went back; nullopt while pending or long forgotten.
  struct Settlement {
    int64_t arrived = 0;
    int64_t returned = 0;
  };
  std::optional<Settlement> Outcome(int64_t seq) const;
  // The worth of the owner's lots in flight.
  int64_t Flying(const std::string& owner) const;
  const OwnerBook& Book(const std::string& owner) const;
  const std::map<std::string, OwnerBook>& Books() const { return books_; }
  // Whether a lot dropped by the stand still lies on the counter.
  bool PaidOutOnCounter() const;
  // The last one seen on the spot.
  const std::string& LastOnSpot() const { return last_on_spot_; }
  // The worth the books expect a place to show (nullopt until first seen).
  std::optional<int64_t> Expected(Place place) const;

  Holdings Held() const;
  // Nothing held, no place seen yet.
  bool Fresh() const;
  // Takes over what the books of an earlier stand held (a fresh model only): the lots in flight
  // are numbered anew, in their order, unfenced; their new seqs in that order. What the owner
  // books counted does not carry over.
  std::vector<int64_t> Restore(const Holdings& held);

 private:
  void Settle(const Flight& flight, bool arrived, Reconciled& out);
  void SettleBag(const Sight& sight, Reconciled& out);
  void SettleCounter(const Sight& sight, Reconciled& out);
  void AddToCounter(const std::string& owner, int64_t worth, bool paid_out);
  // After the counter was out of sight: the doubts the one on the spot now brings, or ends.
  void WeighDoubts(const std::string& on_spot, const std::string& before, Reconciled& out);
  // Takes `worth` off the counter lots, `first`'s first (with `own_only`, theirs alone); with
  // `log`, `first` picked them up.
  int64_t TakeFromCounter(const std::string& first, int64_t worth, std::vector<CounterChange>* log,
                          bool own_only = false);
  void BookPickUp(const std::string& by, const std::string& owner, int64_t worth,
                  std::vector<CounterChange>& log);

  int64_t next_seq_ = 1;
  std::map<int64_t, Settlement> settled_;  // the latest lots settled, by seq
  std::vector<Flight> flights_;
  std::vector<CounterLot> counter_;
  std::map<std::string, int64_t> shares_;  // the bag, by owner; "" the stand
  std::map<Place, int64_t> expected_;      // places seen at least once
  std::map<std::string, OwnerBook> books_;
  std::string last_on_spot_;
  std::string spot_at_counter_;  // who stood on the spot when the counter was last read
  bool counter_unseen_ = false;  // the counter's field was out of sight since it was last read
};

}  // namespace zarvik::game
