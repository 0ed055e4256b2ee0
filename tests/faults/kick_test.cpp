// A kick in the middle of a round: the character is thrown out of the game after the stake was
// looted. The round runs on against closed containers, the next tick finds no die and stops
// the game, and auto-connect logs the character in again, sets the stand up and switches the
// game on, after which the next bettor plays as before. No coin is created or lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/round_record.h"
#include "reconnect/conn_timer.h"
#include "sim/player_script.h"

namespace zarvik::faults {
namespace {

using game::RoundResult;

// The depot chest is the main container, as a login re-opens it; the Auto-Connect window holds
// the client's account (the defaults on both sides) and logs in after a kick.
struct KickStand : FaultStand {
  KickStand() : FaultStand({.main = sim::MainContainer::kDepotChest, .crystal = 60}) {
    connecter.SetChecked("sCheckBox6", true);
    connecter.SetChecked("sCheckBox5", true);
    timers.conn().SetHandler([this] { Run([this] { reconnect::connTimer(stand); }); });
  }
};

TEST(Kick, InTheMiddleOfARoundTheStandComesBackAndPlaysOn) {
  KickStand f;
  const uint32_t ann = f.PutPlayer("Ann");
  f.Tick();
  f.clock.Sleep(1000);
  f.Once(IsMoveToContainer, [&f] { f.KickSoon(); });
  f.LayOnCounter(5, 0);
  f.Say("Ann", "h");
  f.Tick();

  ASSERT_EQ(f.client.record().kicks, 1);
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_NE(f.rounds.rounds[0].result, RoundResult::Win) << "nothing can be paid while out";
  f.RemovePlayer(ann);
  f.client.AddPlayer(sim::Bettor("Bob", 60, f.clock.MonotonicMs() + 45000, 10, 0, "l"));
  const int64_t coins = f.CoinTotal();

  f.RunFor(40000);  // the next tick stops the game; the login takes some 23 s
  EXPECT_EQ(f.client.record().logins, 1);
  EXPECT_NE(f.client.Title(), "Tibia");
  EXPECT_TRUE(f.main.Checked("CheckBox5"));
  EXPECT_EQ(f.ui.messages, (std::vector<std::string>{kBackpackMessage, kDiceMessage}));
  // The stake check (the kicked client's containers read empty) and the dice check.
  EXPECT_EQ(f.sound.played.size(), 2u);

  f.RigRolls({2});
  f.RunFor(90000);
  // The loot the server carried out before the kick shows after the login: Ann's 500 are
  // booked as her late stake and kept for her, not the stand's.
  ASSERT_EQ(f.rounds.rounds.size(), 3u);
  EXPECT_EQ(f.rounds.rounds[1].result, RoundResult::LateStake);
  EXPECT_EQ(f.rounds.rounds[1].taken, 500);
  EXPECT_EQ(f.stand.custody.books.Share("Ann"), 500);
  const game::RoundRecord& bob = f.rounds.rounds[2];
  EXPECT_EQ(bob.player, "Bob");
  EXPECT_EQ(bob.taken, 1000);
  EXPECT_EQ(bob.result, RoundResult::Win);
  EXPECT_EQ(bob.paid, 2000);
  EXPECT_EQ(f.client.players().at(0).picked_up, 2000);
  EXPECT_EQ(f.CoinTotal(), coins);
  EXPECT_TRUE(f.ui.errors.empty());
}

// Ann lays her coins and the stand is thrown out before she bets. While it is out, either she
// picks them up and goes and Bob lays the same and bets; or she steps aside leaving them and Bob
// stands there without laying until she comes back for them; or she leaves more than the
// highest bid (10000), Bob lays 300 beside them, bets (refused at the limits) and takes
// everything. The counter reads the same before and after the first two: the coins are Bob's
// only when he bets with them, and a hand that takes them otherwise is their owner's loss.
TEST(Kick, CoinsOnTheCounterWhileTheStandIsOutAreBobsOnlyIfHeBetsWithThem) {
  using K = sim::PlayerStep::Kind;
  auto step = [](K kind, int64_t delay_ms, int64_t timeout_ms = 60000) {
    sim::PlayerStep s = sim::MakeStep(kind, delay_ms);
    s.timeout_ms = timeout_ms;
    return s;
  };
  struct Case {
    const char* what;
    int32_t ann_lays, bob_lays;  // crystal coins
    bool ann_picks_up;           // before she goes, or else she comes back for them
    int64_t ann_wallet, bob_wallet, bob_taken, bob_paid, ann_lost;
    size_t claimed, taken_lines;
  };
  const Case cases[] = {
      {"Ann picked up, Bob laid the same and bet", 10, 10, true, 0, 1000, 1000, 2000, 0, 1, 0},
      {"Ann left hers, Bob laid none", 10, 0, false, 0, 0, 0, 0, 0, 0, 0},
      {"Ann left 12000, Bob laid 300, bet and took all", 120, 3, false, -12000, 12000, 0, 0, 12000,
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KickStand f;
    f.LatencyBothWays();
    f.RigRolls({2});
    const sim::StandSite site = f.site();
    sim::PlayerScript ann;
    ann.name = "Ann";
    ann.arrive_ms = 1000;
    ann.wallet_crystal = c.ann_lays;
    ann.steps = {step(K::kWalkToSpot, 0), Lay(2000, c.ann_lays), step(K::kAwaitLogout, 0)};
    if (c.ann_picks_up) {
      ann.steps.insert(ann.steps.end(), {step(K::kPickUp, 2000), step(K::kLeave, 500)});
    } else {
      sim::PlayerStep aside = step(K::kWalkTo, 2000);
      aside.where = {site.Spot().x - 2, site.WayRound().y, site.self.z};
      ann.steps.insert(ann.steps.end(), {aside, step(K::kWait, 120000), step(K::kWalkToSpot, 0),
                                         step(K::kPickUp, 3000), step(K::kLeave, 1000)});
    }
    sim::PlayerScript bob;
    bob.name = "Bob";
    bob.arrive_ms = 2000;
    bob.wallet_crystal = c.bob_lays;
    bob.steps = {step(K::kAwaitLogout, 0), step(K::kWalkToSpot, 6000)};
    if (c.bob_lays > 0) {
      bob.steps.insert(bob.steps.end(), {Lay(1000, c.bob_lays), Say(1000, "l"), Say(60000, "l"),
                                         step(K::kAwaitResult, 0), step(K::kPickUp, 1000)});
    }
    bob.steps.push_back(step(K::kLeave, 60000));
    f.client.AddPlayer(ann);
    f.client.AddPlayer(bob);
    const int64_t coins = f.CoinTotal();
    f.RunFor(8000);
    ASSERT_EQ(f.CounterWorth(), c.ann_lays * 100);
    f.KickSoon();
    f.RunFor(240000);

    ASSERT_EQ(f.client.record().kicks, 1);
    EXPECT_EQ(f.CoinTotal(), coins);
    const sim::PlayerRecord a = f.client.players().at(0);
    const sim::PlayerRecord b = f.client.players().at(1);
    EXPECT_EQ(a.wallet_now - a.wallet_start, c.ann_wallet);
    EXPECT_EQ(b.wallet_now - b.wallet_start, c.bob_wallet);
    const game::Custody& books = f.stand.custody.books;
    EXPECT_EQ(books.Share("Ann"), 0);
    EXPECT_EQ(books.Book("Ann").picked_up, c.ann_lost > 0 ? 0 : c.ann_lays * 100);
    EXPECT_EQ(books.Book("Ann").lost, c.ann_lost);
    EXPECT_EQ(books.Book("Bob").gained, c.ann_lost);
    EXPECT_EQ(books.Book("Bob").laid, c.claimed > 0 ? c.ann_lays * 100 : c.bob_lays * 100);
    int64_t bob_taken = 0, bob_paid = 0;
    for (const game::RoundRecord& r : f.rounds.rounds) {
      if (r.player != "Bob") continue;
      bob_taken += r.taken;
      bob_paid += r.paid;
    }
    EXPECT_EQ(bob_taken, c.bob_taken);
    EXPECT_EQ(bob_paid, c.bob_paid);
    EXPECT_EQ(f.LogWith("COUNTER UNSEEN").size(), 1u);
    EXPECT_EQ(f.LogWith("CLAIMED").size(), c.claimed);
    EXPECT_EQ(f.LogWith("COINS TAKEN").size(), c.taken_lines);
  }
}

}  // namespace
}  // namespace zarvik::faults
