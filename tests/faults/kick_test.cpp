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

}  // namespace
}  // namespace zarvik::faults
