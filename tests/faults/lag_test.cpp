// A lagging client: the server applies each message some time after it arrives, so the stand's
// fixed waits run out before the client has caught up, and the readings that follow see the
// containers as they were. Coins still go nowhere but where a move put them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/money.h"
#include "game/round_record.h"

namespace zarvik::faults {
namespace {

using game::RoundResult;

// The waits a round makes before it reads the money again: "Game 1st timer" before and after
// taking the stake, and the "Loot delay:" after each stack looted.
struct LagStand : FaultStand {
  static constexpr int64_t kDownMs = 60;
  explicit LagStand(int64_t latency_ms) {
    main.SetText("Edit19", "200");
    main.SetText("Edit23", "300");
    main.SetText("Edit24", "600");
    Greet("Ann");
    Latency(latency_ms - kDownMs, kDownMs);
  }
};

// A lag spike holds the loot past the round's waits, though not past the server's task expiry:
// the round waits the expiry out before it gives up, so the loot arrives within the round and
// plays the whole stake. Nothing is handed back as late.
TEST(LaggingClient, ALootHeldWithinTheServersExpiryIsStillTheStake) {
  FaultStand f;
  f.Greet("Ann");
  f.RigRolls({6});
  f.LayOnCounter(5, 0);
  const int64_t coins = f.CoinTotal();
  const int64_t now = f.clock.MonotonicMs();
  f.client.faults().lag_spikes.push_back({now, now + 1500});
  f.Say("Ann", "h");
  f.Tick();

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.rounds.rounds[0].result, RoundResult::Win);
  EXPECT_EQ(f.rounds.rounds[0].taken, 500);
  EXPECT_EQ(f.rounds.rounds[0].paid, 1000);
  f.RunFor(8000);
  EXPECT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_TRUE(f.LogWith("LATE STAKE").empty());
  EXPECT_TRUE(f.LogWith("STAKE NOT TAKEN").empty());
  EXPECT_EQ(f.CounterWorth(), 1000);
  EXPECT_EQ(f.CoinTotal(), coins);
  EXPECT_TRUE(f.sound.played.empty());
}

// The client shows the loot only after the round has given up waiting for it (a latency of 12 s,
// longer than the tries of the backpack's opening that would show the server had dealt with it):
// the round ends without a roll, says the bid text and tells the operator that the stake was not
// taken. The move is still on its way: when it lands, the 500 are Ann's share of the bag, booked
// as a late stake, and go back onto the counter; Ann has lost nothing and the stand kept nothing.
TEST(LaggingClient, AStakeArrivingAfterItsRoundIsHandedBack) {
  FaultStand f;
  f.Greet("Ann");
  f.LayOnCounter(5, 0);
  const int64_t coins = f.CoinTotal();
  f.Latency(11940, 60);
  f.Say("Ann", "h");
  f.AwaitNews();
  f.Tick();

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.rounds.rounds[0].result, RoundResult::NothingTaken);
  EXPECT_EQ(f.rounds.rounds[0].face, -1);
  int die_uses = 0;
  for (const sim::ReceivedMessage& m : f.client.messages()) die_uses += IsDieUse(m);
  EXPECT_EQ(die_uses, 0);
  EXPECT_EQ(f.LogWith("STAKE NOT TAKEN"),
            std::vector<std::string>{
                "STAKE NOT TAKEN: 0 of 500 reached the main container, handed back 0"});
  EXPECT_EQ(f.CounterWorth(), 500) << "nothing has moved yet";

  f.LatencyBothWays();
  f.RunFor(20000);
  // The hand-back may itself be held up by the lag's tail and dropped again: what counts is that
  // Ann is paid her 500 once.
  ASSERT_GE(f.rounds.rounds.size(), 3u);
  const game::RoundRecord& late = f.rounds.rounds[1];
  EXPECT_EQ(late.result, RoundResult::LateStake);
  EXPECT_EQ(late.player, "Ann");
  EXPECT_EQ(late.taken, 500);
  int64_t paid = 0;
  for (const game::RoundRecord& r : f.rounds.rounds) paid += r.player == "Ann" ? r.paid : 0;
  EXPECT_EQ(paid, 500);
  EXPECT_EQ(f.LogWith("LATE STAKE"),
            std::vector<std::string>{"LATE STAKE: 500 of Ann arrived after its round, owed to them"});
  ASSERT_FALSE(f.LogWith("UNCLAIMED").empty());
  EXPECT_EQ(f.LogWith("UNCLAIMED").back(), "UNCLAIMED: 500 kept for Ann handed back 500");
  EXPECT_EQ(f.CounterWorth(), 500);
  EXPECT_EQ(f.CoinTotal(), coins);
  // The stake not taken, and each hand-back that fell short.
  EXPECT_EQ(f.sound.played.size(), f.LogWith("UNCLAIMED").size());
  EXPECT_TRUE(f.ui.errors.empty());
}

// Long enough that the stake arrives within the waits but the die's use does not: the face read
// after "Game 2nd timer" is the one the die showed before the roll, and the round is decided on
// it. The die shows its new face a little later.
TEST(LaggingClient, WithinTheWaitsTheRoundIsDecidedOnTheFaceBeforeTheRoll) {
  LagStand f(450);
  f.main.SetText("Edit24", "400");
  f.SetDieFace(2);
  f.RigRolls({6});
  f.LayOnCounter(5, 0);
  const int64_t coins = f.CoinTotal();
  f.Say("Ann", "h");
  f.AwaitNews();
  f.Tick();

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const game::RoundRecord& round = f.rounds.rounds[0];
  EXPECT_EQ(round.taken, 500);
  EXPECT_EQ(round.face, 2);
  EXPECT_EQ(round.result, RoundResult::Loss);
  f.clock.Sleep(2000);
  EXPECT_EQ(game::ReadDiceRoll(f.stand), 6);
  EXPECT_EQ(f.CoinTotal(), coins);
  EXPECT_TRUE(f.ui.errors.empty());
}

// Lag spikes over a stream of bettors: whatever a spike does to a single round, every coin is
// still somewhere: with its player, in the stand's containers or on the counter.
TEST(LaggingClient, SpikesOverAnHourOfBettorsLoseNoCoin) {
  FaultStand f({.crystal = 2000, .platinum = 1000});
  f.main.SetChecked("CheckBox14", true);
  for (int64_t at = 60000; at < 3600000; at += 300000) {
    f.client.faults().lag_spikes.push_back({at, at + 4000});
  }
  const char* commands[] = {"h", "l", "odd", "even", "4"};
  for (int i = 0; i < 40; ++i) {
    f.client.AddPlayer(sim::Bettor("Player " + std::to_string(i), 30 + i, 2000 + i * 85000,
                                   5 + i % 7, i % 3 * 25, commands[i % 5]));
  }
  const int64_t coins = f.CoinTotal();  // the wallets included
  f.RunFor(3600000);

  EXPECT_GE(f.rounds.rounds.size(), 30u);
  EXPECT_EQ(f.CoinTotal(), coins);
  EXPECT_TRUE(f.ui.errors.empty());
}

// A lag spike that holds the container-up of the arrival's money count: container 0 still shows
// the platinum backpack when the round is about to take its snapshot of the money before the
// stake. The difference of the two views is no stake (it was 50000 for a stake of 500 before
// the stake was checked, and a win paid the player the stand's whole bag); and a spike longer
// than the server keeps move tasks drops a loot sent inside it, so that the round played a stake
// it never took. The round waits until the main container shows again: the stake is the 500 the
// loot moved, and the win pays 1000.
TEST(LaggingClient, ALateContainerUpNeverBecomesTheStake) {
  for (const int64_t spike_ms : {1900, 5000}) {
    FaultStand f;
    for (const auto& [delay, ms] : {std::pair{"Edit19", "200"}, std::pair{"Edit22", "600"},
                                    std::pair{"Edit23", "300"}, std::pair{"Edit24", "600"}}) {
      f.main.SetText(delay, ms);
    }
    f.Once(
        [](const sim::ReceivedMessage& m) {
          return m.bytes.size() == 10 && m.bytes[0] == 0x82 &&
                 U16At(m, 6) == sim::item::kBrownBackpack;
        },
        [&f, spike_ms] {
          const int64_t now = f.clock.MonotonicMs();
          f.client.faults().lag_spikes.push_back({now, now + spike_ms});
        });
    f.Greet("Ann");  // her arrival counts the money, opening the backpack and going back up
    f.RigRolls({6});
    f.LayOnCounter(5, 0);
    const int64_t coins = f.CoinTotal();
    f.Say("Ann", "h");
    f.Tick();

    ASSERT_EQ(f.rounds.rounds.size(), 1u) << spike_ms;
    const game::RoundRecord& round = f.rounds.rounds[0];
    EXPECT_EQ(round.result, RoundResult::Win) << spike_ms;
    EXPECT_FALSE(round.stake_mismatch) << spike_ms;
    EXPECT_EQ(round.taken, 500) << spike_ms;
    EXPECT_EQ(round.paid, 1000) << spike_ms;
    EXPECT_EQ(f.CounterWorth(), 1000) << spike_ms;
    EXPECT_EQ(f.CoinTotal(), coins) << spike_ms;
  }
}

// A lag spike that begins as the server rolls the die, so that it holds the drops of the win's
// payout. A drop the spike holds no longer than the server keeps move tasks lands after the
// read-back; one it holds longer is dropped as stale. The stand learns which from the opening
// of its backpack, sent after the drops: once that is seen, every drop before it has landed or
// never will. Only then is what never left dropped again, so nothing is paid twice.
struct PayoutSpikeCase {
  const char* name;
  int32_t crystal, platinum;  // the stake; a win at 100 % pays twice that
  int64_t spike_ms;
  int64_t paid, shortfall;
  std::vector<std::string> log;  // the payout's lines
  size_t alarms;
  // What is handed back once the server is seen to have dropped it, as a row of its own.
  int64_t handed_back = 0;
};

void PrintTo(const PayoutSpikeCase& c, std::ostream* os) { *os << c.name; }

class PayoutUnderASpike : public ::testing::TestWithParam<PayoutSpikeCase> {};

std::vector<std::string> PayoutLines(const FaultStand& f) {
  std::vector<std::string> out;
  for (const std::string& text : f.LogTexts()) {
    if (text.find("PAYOUT") != std::string::npos || text.rfind("PC BACKPACK", 0) == 0) {
      out.push_back(text);
    }
  }
  return out;
}

TEST_P(PayoutUnderASpike, IsBookedAsWhatLeftAndMadeGoodOnlyOnceItsFateIsKnown) {
  const PayoutSpikeCase& c = GetParam();
  FaultStand f;
  f.Greet("Ann");
  f.RigRolls({6});
  f.Once(IsDieUse, [&f, &c] {
    const int64_t now = f.clock.MonotonicMs();
    f.client.faults().lag_spikes.push_back({now, now + c.spike_ms});
  });
  f.LayOnCounter(c.crystal, c.platinum);
  const int64_t coins = f.CoinTotal();
  const int64_t stand_before = f.world().StandMoney();
  f.Say("Ann", "h");
  f.Tick();

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  // A copy: the hand-back after the spike books a row of its own.
  const game::RoundRecord round = f.rounds.rounds[0];
  EXPECT_EQ(round.result, RoundResult::Win);
  EXPECT_EQ(round.paid, c.paid);
  EXPECT_EQ(round.shortfall, c.shortfall);
  EXPECT_EQ(PayoutLines(f), c.log);
  f.RunFor(60000);
  ASSERT_EQ(f.rounds.rounds.size(), c.handed_back > 0 ? 2u : 1u)
      << "no row books money that left outside the round";
  if (c.handed_back > 0) {
    EXPECT_EQ(f.rounds.rounds[1].result, RoundResult::Unclaimed);
    EXPECT_EQ(f.rounds.rounds[1].paid, c.handed_back);
  }
  EXPECT_EQ(f.CounterWorth(), c.paid + c.handed_back) << "what lies on the counter was booked";
  EXPECT_EQ(f.world().StandMoney(), stand_before + round.taken - round.paid - c.handed_back);
  EXPECT_EQ(f.CoinTotal(), coins);
  EXPECT_EQ(f.sound.played.size(), c.alarms);
  EXPECT_TRUE(f.ui.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    LaggingClient, PayoutUnderASpike,
    ::testing::Values(
        // The drop lands 1.2 s late: the round waits for it and books it.
        PayoutSpikeCase{
            "ADropLandingLateIsBookedWithItsRound",
            5,
            0,
            1800,
            1000,
            0,
            {"PAYOUT CC:10", "PAYOUT PC:0"},
            0},
        // The server drops the drop as stale: it is dropped again once the spike is over.
        PayoutSpikeCase{
            "ADropTheServerDroppedIsMadeGood",
            5,
            0,
            5000,
            1000,
            0,
            {"PAYOUT CC:10", "PAYOUT PC:0",
             "PAYOUT MADE GOOD: 1000 still owed once the server had dealt with the drops, "
             "dropped again"},
            0},
        // 10 crystal and 10 platinum coins: the spike holds the backpack's opening too, and a
        // drop from container 0 would come out of the backpack if it opened late: nothing more
        // is dropped until an opening is seen, then the platinum goes out of the backpack; once
        // the crystal is known to have been dropped as stale, the 1000 go out again.
        PayoutSpikeCase{
            "CrystalAndPlatinumDroppedAsStaleAreMadeGood",
            5,
            5,
            5000,
            1010,
            0,
            {"PAYOUT CC:10", "PAYOUT PC:10",
             "PC BACKPACK NOT OPENED: staying in the main container",
             "PAYOUT MADE GOOD: 1000 still owed once the server had dealt with the drops, "
             "dropped again"},
            1},
        // Longer than the stand waits for the backpack to open: the drop's fate stays unknown,
        // so the round drops nothing again and books the 1000 short, alarmed. No coin moves
        // until an opening settles it; the first seen after the spike shows the drop dropped as
        // stale, and the 1000 owed are handed back.
        PayoutSpikeCase{
            "ADropWhoseFateStaysUnknownIsBookedShortAndNotPaidTwice",
            5,
            0,
            30000,
            0,
            1000,
            {"PAYOUT CC:10", "PAYOUT PC:0", "PAYOUT UNSETTLED: 1000 sent but not seen to leave, booked when it settles",
             "PAYOUT SHORTFALL:1000 (CC:10 PC:0)"},
            1,
            1000}),
    [](const auto& info) { return std::string(info.param.name); });

// A bettor who wins while a spike has the server drop the payout as stale: the stand drops the
// win again once the spike is over, she picks it up, and her wallet is up by exactly her win.
TEST(LaggingClient, AWinnerWhosePayoutTheServerDroppedGetsItOnceAndExactly) {
  FaultStand f;
  f.RigRolls({6});
  f.Once(IsDieUse, [&f] {
    const int64_t now = f.clock.MonotonicMs();
    f.client.faults().lag_spikes.push_back({now, now + 5000});
  });
  f.client.AddPlayer(sim::Bettor("Ann", 45, 2000, 5, 0, "h"));
  const int64_t coins = f.CoinTotal();
  f.RunFor(90000);

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.rounds.rounds[0].paid, 1000);
  EXPECT_EQ(f.rounds.rounds[0].shortfall, 0);
  ASSERT_EQ(f.client.players().size(), 1u);
  const sim::PlayerRecord ann = f.client.players()[0];
  EXPECT_EQ(ann.picked_up, 1000);
  EXPECT_EQ(ann.wallet_now - ann.wallet_start, 500);
  EXPECT_EQ(f.CounterWorth(), 0);
  EXPECT_EQ(f.CoinTotal(), coins);
  EXPECT_TRUE(f.sound.played.empty());
}

}  // namespace
}  // namespace zarvik::faults
