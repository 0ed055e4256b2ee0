// Players who meddle with the stand's things, as any player next to them may: roll its die
// between its roll and its reading, take the die or the tool, push the character off its square,
// take coins from the counter that are not theirs. The stand plays no game on a face it did not
// roll, drops nothing onto squares worked out from the wrong position, and every book balances.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/round_record.h"
#include "sim/scenario.h"

namespace zarvik::faults {
namespace {

using game::RoundResult;
using K = sim::PlayerStep::Kind;
using sim::Position;
using sim::StandSite;

sim::PlayerStep WalkTo(Position where) {
  sim::PlayerStep s = sim::MakeStep(K::kWalkTo);
  s.where = where;
  return s;
}

// Ann steps onto the spot, lays 5 crystal coins, says "h", waits for the result, picks up.
sim::PlayerScript Ann(int64_t arrive_ms = 1000) {
  return sim::Bettor("Ann", 45, arrive_ms, 5, 0, "h");
}

// A player who comes round the stand's far side (never across the spot) to `there`, then does
// `steps` and leaves.
sim::PlayerScript Meddler(const std::string& name, const StandSite& site, Position there,
                          std::vector<sim::PlayerStep> steps, int64_t arrive_ms = 500) {
  sim::PlayerScript p;
  p.name = name;
  p.arrive_ms = arrive_ms;
  const int32_t arrival_x = site.Spot().x - 2;
  p.steps = {WalkTo({arrival_x, site.WayRound().y, site.self.z}), WalkTo(site.WayRound()),
             WalkTo(there)};
  p.steps.insert(p.steps.end(), steps.begin(), steps.end());
  p.steps.push_back(sim::MakeStep(K::kLeave, 30000));
  return p;
}

sim::PlayerStep Awaiting(K kind) {
  sim::PlayerStep s = sim::MakeStep(kind);
  s.timeout_ms = 60000;
  return s;
}

// What every meddling run must keep: no coin created or lost, the stand's money moved by what
// the rows booked, every player's wallet by what the rows booked for them less what others took
// of theirs, and the books of who owns what true after every tick.
struct Books {
  explicit Books(FaultStand& f) : f(f), coins(f.CoinTotal()), money(f.world().StandMoney()) {
    f.check_ownership = true;
    f.quiet_ms = 1000;  // the client shows a lay or a pick-up only after the latency both ways
  }
  void Check() {
    EXPECT_EQ(f.ownership_failure.value_or(""), "");
    EXPECT_EQ(f.CoinTotal(), coins);
    int64_t taken = 0, paid = 0;
    for (const game::RoundRecord& r : f.rounds.rounds) {
      taken += r.taken;
      paid += r.paid;
    }
    EXPECT_EQ(f.world().StandMoney() - money, taken - paid);
  }
  // What the rows booked for the player: paid less taken.
  int64_t Booked(const std::string& name) {
    int64_t net = 0;
    for (const game::RoundRecord& r : f.rounds.rounds) {
      if (r.player == name) net += r.paid - r.taken;
    }
    return net;
  }
  sim::PlayerRecord Player(const std::string& name) {
    for (const sim::PlayerRecord& p : f.client.players()) {
      if (p.name == name) return p;
    }
    ADD_FAILURE() << "no player " << name;
    return {};
  }
  FaultStand& f;
  int64_t coins;
  int64_t money;
};

size_t CountSent(const FaultStand& f, const MessagePick& pick) {
  size_t n = 0;
  for (const sim::ReceivedMessage& m : f.client.messages()) n += pick(m) ? 1 : 0;
  return n;
}

// --- a roll that is not the stand's ---------------------------------------------------------

struct RerollCase {
  const char* name;
  std::vector<int32_t> faces;  // the stand's roll, then the meddler's
};

class Reroll : public ::testing::TestWithParam<RerollCase> {};

// Rex stands beside the depot and rolls the die again the moment the stand has rolled it, inside
// the stand's wait before it reads the face. The face read is Rex's: Ann's stake goes back.
TEST_P(Reroll, AFaceTheStandDidNotRollPlaysNoGame) {
  FaultStand f;
  f.LatencyBothWays();
  f.client.RigDieFaces(GetParam().faces);
  const StandSite site = f.site();
  f.client.AddPlayer(Meddler("Rex", site, site.BesideDepot(),
                             {Awaiting(K::kAwaitRoll), sim::MakeStep(K::kUseDie, 150)}));
  f.client.AddPlayer(Ann(3000));
  Books books(f);
  f.RunFor(40000);
  books.Check();

  ASSERT_EQ(f.client.record().player_rolls.size(), 1u);
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const game::RoundRecord& r = f.rounds.rounds[0];
  EXPECT_EQ(r.result, RoundResult::ForeignRoll);
  EXPECT_STREQ(game::RoundResultName(r.result), "foreign-roll");
  EXPECT_EQ(r.taken, 500);
  EXPECT_EQ(r.paid, 500);
  EXPECT_EQ(books.Player("Ann").wallet_now, books.Player("Ann").wallet_start);
  EXPECT_EQ(f.LogWith("FOREIGN ROLL"),
            std::vector<std::string>{"FOREIGN ROLL: Rex rolled the die before the stand read it, "
                                     "no game; stake 500 of Ann handed back 500"});
  EXPECT_FALSE(f.sound.played.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Meddling, Reroll,
    ::testing::Values(
        // Ann would lose on Rex's 1.
        RerollCase{"AnotherFace", {6, 1}},
        // The face does not change: only Rex's roll line tells.
        RerollCase{"TheSameFace", {6, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the die or the tool taken ----------------------------------------------------------------

struct TakenCase {
  const char* name;
  int32_t item;  // what Rex takes from the depot
  bool onto_own_square;
};

class Taken : public ::testing::TestWithParam<TakenCase> {};

// Rex takes the thing before Ann bets: the game stops with the alarm, no die is used, nothing is
// dropped, and Ann's stake stays hers.
TEST_P(Taken, StopsTheGameWithTheAlarmAndNeitherRollsNorPays) {
  FaultStand f;
  f.LatencyBothWays();
  f.client.RigDieFaces({6, 6, 6});
  const StandSite site = f.site();
  sim::PlayerStep take = sim::MakeStep(K::kTakeItem, 500);
  take.item_id = GetParam().item;
  if (GetParam().onto_own_square) take.where = site.BesideDepot();
  f.client.AddPlayer(Meddler("Rex", site, site.BesideDepot(), {take}));
  f.client.AddPlayer(Ann(10000));
  Books books(f);
  f.RunFor(45000);
  books.Check();

  EXPECT_FALSE(f.main.Checked("CheckBox5"));
  EXPECT_FALSE(f.sound.played.empty());
  EXPECT_EQ(CountSent(f, IsDieUse), 0u);
  EXPECT_EQ(CountSent(f, IsDrop), 0u);
  for (const game::RoundRecord& r : f.rounds.rounds) EXPECT_EQ(r.taken, 0) << r.player;
  EXPECT_EQ(books.Player("Ann").wallet_now, books.Player("Ann").wallet_start);
}

INSTANTIATE_TEST_SUITE_P(
    Meddling, Taken,
    ::testing::Values(TakenCase{"TheDie", sim::item::kDieFirst, false},
                      TakenCase{"TheToolOntoItsOwnSquare", sim::item::kTool, true},
                      TakenCase{"TheTool", sim::item::kTool, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the stand pushed off its square ----------------------------------------------------------

struct PushCase {
  const char* name;
  Position (*pusher)(const StandSite&);  // where the pusher stands
  Position (*to)(const StandSite&);      // where the stand is pushed
  bool back;                             // pushed back onto its square 5 s later
};

Position North(const StandSite& s) { return {s.self.x, s.self.y - 1, s.self.z}; }
Position Between(const StandSite& s) { return {s.self.x - 1, s.self.y, s.self.z}; }
Position Self(const StandSite& s) { return s.self; }

class Pushed : public ::testing::TestWithParam<PushCase> {};

// Ann bets and wins; the moment the stand has rolled, a player pushes it off its square. The
// payout square worked out from where it stands now is not the counter: nothing is dropped
// there. What it owes Ann stays hers in the bag, handed back once the stand is on its square.
TEST_P(Pushed, DropsNothingFromTheWrongSquareAndTellsTheOperator) {
  const PushCase& c = GetParam();
  FaultStand f;
  f.LatencyBothWays();
  f.client.RigDieFaces({6});
  const StandSite site = f.site();
  sim::PlayerStep push = sim::MakeStep(K::kPushStand, 100);
  push.where = c.to(site);
  std::vector<sim::PlayerStep> steps = {Awaiting(K::kAwaitRoll), push};
  if (c.back) {
    sim::PlayerStep back = sim::MakeStep(K::kPushStand, 5000);
    back.where = Self(site);
    steps.push_back(back);
  }
  f.client.AddPlayer(Meddler("Rex", site, c.pusher(site), steps));
  f.client.AddPlayer(Ann(3000));
  Books books(f);
  f.RunFor(45000);
  books.Check();

  EXPECT_EQ(f.client.record().pushes, c.back ? 2 : 1);
  for (const sim::Tile* tile : {f.world().FindTile(Between(site)),
                                f.world().FindTile(site.NextDepot())}) {
    if (tile == nullptr) continue;
    for (const sim::Item& item : tile->items) EXPECT_FALSE(sim::IsCoin(item.id)) << item.id;
  }
  const auto moved = f.LogWith("STAND MOVED");
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_FALSE(f.sound.played.empty());
  const sim::PlayerRecord ann = books.Player("Ann");
  if (c.back) {
    EXPECT_EQ(f.LogWith("STAND BACK").size(), 1u);
    EXPECT_EQ(ann.wallet_now - ann.wallet_start, 500) << "the win, once the stand is back";
    EXPECT_EQ(f.stand.custody.books.Share("Ann"), 0);
  } else {
    // The depot field closed with the push: no face to read, and the stake is owed back.
    EXPECT_EQ(ann.wallet_now - ann.wallet_start, -500);
    EXPECT_EQ(f.stand.custody.books.Share("Ann"), 500) << "the stand owes Ann her stake";
    EXPECT_FALSE(f.main.Checked("CheckBox5"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Meddling, Pushed,
    ::testing::Values(
        // Both fields stay open; the payout square worked out from there is the next depot.
        PushCase{"OntoTheSquareBetweenAndBack", North, Between, true},
        // Away from the depot row: both fields close, the game stops at the dice check.
        PushCase{"AwayFromTheDepotRow", [](const StandSite& s) { return s.BesideStand(); }, North,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- coins taken from the counter by someone else ---------------------------------------------

struct ThiefCase {
  const char* name;
  int64_t takes_after_ms;   // after Ann's lay
  int64_t leaves_after_ms;  // after the take
};

class Thief : public ::testing::TestWithParam<ThiefCase> {};

// Tom stands on the next depot and takes Ann's stake off the counter before she says her
// command: Ann's loss to a bystander, never the stand's gain nor a payout.
TEST_P(Thief, CoinsTakenOffTheCounterAreTheirOwnersLossToABystander) {
  FaultStand f;
  f.LatencyBothWays();
  const StandSite site = f.site();
  sim::PlayerScript tom;
  tom.name = "Tom";
  tom.arrive_ms = 500;
  const int32_t arrival_x = site.Spot().x - 2;
  tom.steps = {WalkTo({arrival_x, site.Row(), site.self.z}), WalkTo(site.NextDepot()),
               Awaiting(K::kAwaitLay), sim::MakeStep(K::kTakeCoins, GetParam().takes_after_ms),
               sim::MakeStep(K::kLeave, GetParam().leaves_after_ms)};
  f.client.AddPlayer(tom);
  f.client.AddPlayer(Ann(3000));
  Books books(f);
  f.RunFor(45000);
  books.Check();

  ASSERT_EQ(books.Player("Tom").taken, 500);
  const game::Custody& custody = f.stand.custody.books;
  EXPECT_EQ(custody.Book("Ann").lost, 500);
  EXPECT_EQ(custody.Book("Ann").picked_up, 0);
  EXPECT_EQ(custody.Book("Tom").gained, 500);
  for (const game::RoundRecord& r : f.rounds.rounds) {
    EXPECT_EQ(r.taken, 0);
    EXPECT_EQ(r.paid, 0);
  }
  EXPECT_EQ(f.LogWith("COINS TAKEN"),
            std::vector<std::string>{
                "COINS TAKEN: 500 of Ann taken off the counter by Tom, booked as Ann's loss"});
}

INSTANTIATE_TEST_SUITE_P(Meddling, Thief,
                         ::testing::Values(ThiefCase{"StaysThere", 400, 5000},
                                           // One step off before the stand looks again: it saw
                                           // him standing there a moment before.
                                           ThiefCase{"WalksOffAtOnce", 800, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvik::faults

namespace zarvik::faults {
namespace {

// The seeded stream of bettors with meddlers among them, half an hour, one meddling kind at a
// time: every player's wallet changed by what the rows booked for them, less what others took
// of theirs and more what they took of others', as the books have it. A lay and a take that
// both fall between two looks of the stand (a second apart while it waits for commands) show as
// no change of the counter at all: whose coins went to whom is then not seen, and only the
// players together balance.
struct StreamCase {
  const char* kind;
  bool every_take_seen;
};

class MeddlingStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(MeddlingStream, EveryBookBalances) {
  const StreamCase& c = GetParam();
  FaultStand f({.crystal = 1000, .platinum = 1000});
  f.LatencyBothWays();
  const sim::Scenario scenario = sim::ParseScenario(R"({
    "bettors": {"count": 40, "from_s": 10, "every_s": 45, "stakes": [500, 700, 1000],
      "commands": ["h", "l", "odd", "even"]},
    "rough_players": {"count": 12, "from_s": 20, "every_s": 150, "kinds": [")" +
                                                     std::string(c.kind) + R"("]}})");
  for (const sim::PlayerScript& p : scenario.players) f.client.AddPlayer(p);
  Books books(f);
  f.check_ownership = c.every_take_seen;
  f.RunFor(30 * 60000);
  books.Check();
  std::map<std::string, int64_t> wallets;
  for (const sim::PlayerRecord& p : f.client.players()) {
    wallets[p.name] += p.wallet_now - p.wallet_start;
  }
  const game::Custody& custody = f.stand.custody.books;
  int64_t together = 0;
  for (const auto& [name, change] : wallets) {
    const game::OwnerBook& b = custody.Book(name);
    const int64_t off = change + custody.OnCounter(name) - (books.Booked(name) + b.gained - b.lost);
    if (c.every_take_seen) {
      EXPECT_EQ(off, 0) << name;
    }
    together += off;
  }
  EXPECT_EQ(together, 0);
  EXPECT_GT(f.rounds.rounds.size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Meddling, MeddlingStream,
                         ::testing::Values(StreamCase{"rerolls_the_die", true},
                                           StreamCase{"stands_beside_depot", true},
                                           StreamCase{"takes_coins", false}),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace zarvik::faults
