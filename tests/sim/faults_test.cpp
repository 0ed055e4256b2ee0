// Faults on demand: latency, lag spikes, refusals, a client that exits, failing reads.
#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace zarvik::sim::testing {
namespace {

const std::vector<uint8_t> kSayH = Bytes({0x96, 0x01, 0x01, 0x00, 'h'});
const std::vector<uint8_t> kSayL = Bytes({0x96, 0x01, 0x01, 0x00, 'l'});
// One crystal coin from container 0 slot 0 onto the counter.
const std::vector<uint8_t> kDropOne =
    Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, 0xE3, 0x0B, 0, 0xFF, 0x7C, 0x19, 0x79, 7, 1});

TEST_F(SimFixture, LatencyAppliesMessagesLaterInOrder) {
  sim.faults().latency_ms = 300;
  EXPECT_EQ(Send(kSayH), MessageOutcome::kPending);
  clock.Sleep(100);
  Send(kSayL);
  EXPECT_EQ(reader.Chat(), "");
  clock.Sleep(199);
  EXPECT_EQ(reader.Chat(), "");
  clock.Sleep(1);
  EXPECT_EQ(reader.Chat(), "12:00 Stand Keeper [120]: h");
  clock.Sleep(100);
  EXPECT_EQ(reader.Chat(), "12:00 Stand Keeper [120]: l");
  EXPECT_EQ(sim.messages()[0].applied_ms, 300);
  EXPECT_EQ(sim.messages()[1].applied_ms, 400);
}

TEST_F(SimFixture, ALagSpikeHoldsMessagesUntilItEnds) {
  sim.faults().lag_spikes = {{1000, 3000}};
  clock.Sleep(1500);
  Send(kSayH);
  clock.Sleep(1499);
  EXPECT_EQ(reader.Chat(), "");
  clock.Sleep(1);
  EXPECT_EQ(reader.Chat(), "12:00 Stand Keeper [120]: h");
  // After the spike messages go through at once again.
  EXPECT_EQ(Send(kSayL), MessageOutcome::kApplied);
}

TEST_F(SimFixture, TheNextMovesAreRefused) {
  sim.faults().refuse_next_moves = 2;
  EXPECT_EQ(Send(kDropOne), MessageOutcome::kRefused);
  EXPECT_EQ(Send(Bytes({0xD2})), MessageOutcome::kApplied);  // other messages go through
  EXPECT_EQ(Send(kDropOne), MessageOutcome::kRefused);
  EXPECT_EQ(Send(kDropOne), MessageOutcome::kApplied);
  EXPECT_EQ(reader.ReadContainer(0).slots[0].count, 49);
  // A move that is refused anyway does not use up a planned refusal.
  sim.faults().refuse_next_moves = 1;
  EXPECT_EQ(
      Send(Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, 0xDB, 0x0B, 0, 0xFF, 0x7C, 0x19, 0x79, 7, 1})),
      MessageOutcome::kRefused);
  EXPECT_EQ(sim.faults().refuse_next_moves, 1);
}

TEST_F(SimFixture, RefusalsByProbabilityRepeatWithTheSeed) {
  sim.faults().refuse_move_probability = 0.5;
  sim.faults().refuse_use_probability = 1.0;
  int refused = 0;
  for (int i = 0; i < 40; ++i) {
    refused += Send(kDropOne) == MessageOutcome::kRefused;
    clock.Sleep(100);  // below the server's 25 messages a second
  }
  EXPECT_GT(refused, 8);
  EXPECT_LT(refused, 32);
  EXPECT_EQ(reader.ReadContainer(0).slots[0].count, 50 - (40 - refused));
  EXPECT_EQ(Send(Bytes({0x82, 0xFF, 0xFF, 0x47, 0, 1, 0xA0, 0x16, 1, 0})),
            MessageOutcome::kRefused);
}

TEST_F(SimFixture, AClientThatExits) {
  const platform::Handle h = sim.OpenProcess(platform::kProcessAllAccess, sim.process());
  sim.faults().exit_at_ms = 1000;
  clock.Sleep(1000);
  uint8_t b[4];
  EXPECT_FALSE(sim.ReadMemory(h, static_cast<uint32_t>(sim.layout().xselfID), b));
  EXPECT_EQ(sim.OpenProcess(platform::kProcessAllAccess, sim.process()), 0u);
  EXPECT_TRUE(sim.FindWindowsByClass("tibiaclient").empty());
  EXPECT_EQ(sim.WindowTitle(sim.window(), 254), "");
  EXPECT_EQ(sim.WindowProcess(sim.window()), 0u);
  EXPECT_FALSE(sim.WindowRect(sim.window()).has_value());
  EXPECT_EQ(sim.SendPacketToServerEx(h, kSayH.data(), 5, 0x7C7C90, 0x9E84A8, 0x51F4B0), 0u);
  EXPECT_EQ(sim.messages().back().outcome, MessageOutcome::kDropped);
  sim.SendWindowMessage(sim.window(), platform::kWmKeyDown, 38, 0);
  EXPECT_TRUE(sim.window_messages().empty());
  sim.CloseHandle(h);
}

TEST_F(SimFixture, ReadsFailInsideTheirSpanAndByChance) {
  sim.faults().read_failures = {{100, 200}};
  EXPECT_EQ(reader.SelfX(), 32000);
  clock.Sleep(100);
  reader.SelfX();
  EXPECT_FALSE(reader.ok());
  reader.ResetOk();
  clock.Sleep(100);
  EXPECT_EQ(reader.SelfX(), 32000);
  EXPECT_TRUE(reader.ok());
  sim.faults().read_failure_probability = 1.0;
  reader.SelfX();
  EXPECT_FALSE(reader.ok());
  // The raw view for tests is not affected.
  uint8_t b[4];
  EXPECT_TRUE(sim.PeekMemory(static_cast<uint32_t>(sim.layout().selfX), b));
}

}  // namespace
}  // namespace zarvik::sim::testing
