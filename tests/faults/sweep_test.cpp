// Every shape of round, with a kick or a lag spike placed at each step of its time line: every
// coin stays, the stand's money moves by what the rows booked, every player's wallet (and what
// lies on the counter as theirs) by what the rows booked under their name, and the custody books
// match what each player did after every tick. The step is ZARVIK_SWEEP_STEP_MS (by default a
// second, 4 s in a sanitizer build; `make soak` sweeps at 50).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/round_record.h"
#include "reconnect/conn_timer.h"
#include "sim/player_script.h"

namespace zarvik::faults {
namespace {

using K = sim::PlayerStep::Kind;

constexpr int64_t kTimelineMs = 20000;  // where the faults are placed
constexpr int64_t kRunMs = 150000;      // long enough for a login after a kick and a visit

int64_t StepMs() {
  const char* text = std::getenv("ZARVIK_SWEEP_STEP_MS");
  const int64_t step = text ? std::atoll(text) : 0;
  return step > 0 ? step : ZARVIK_SWEEP_DEFAULT_STEP_MS;
}

sim::PlayerScript Player(const std::string& name, int64_t arrive_ms, int32_t crystal,
                         int32_t platinum, std::vector<sim::PlayerStep> after_lay) {
  sim::PlayerScript s;
  s.name = name;
  s.arrive_ms = arrive_ms;
  s.wallet_crystal = crystal;
  s.wallet_platinum = platinum;
  s.steps = {sim::MakeStep(K::kWalkToSpot), Lay(1200, crystal, platinum)};
  s.steps.insert(s.steps.end(), after_lay.begin(), after_lay.end());
  return s;
}

std::vector<sim::PlayerStep> BetsAndPicksUp() {
  return {Say(800, "h"), sim::MakeStep(K::kAwaitResult), sim::MakeStep(K::kPickUp, 800),
          sim::MakeStep(K::kLeave, 1000)};
}
std::vector<sim::PlayerStep> BetsAndGoes() {
  return {Say(800, "h"), sim::MakeStep(K::kAwaitResult), sim::MakeStep(K::kLeave, 1000)};
}

sim::PlayerScript ComesBack(const std::string& name, int64_t arrive_ms) {
  sim::PlayerScript s;
  s.name = name;
  s.arrive_ms = arrive_ms;
  s.steps = {sim::MakeStep(K::kWalkToSpot), sim::MakeStep(K::kPickUp, 8000),
             sim::MakeStep(K::kLeave, 1000)};
  return s;
}

// A stand that logs in again after a kick, as kick_test's does, with the latency of a real
// connection both ways.
struct SweepStand : FaultStand {
  SweepStand()
      : FaultStand({.main = sim::MainContainer::kDepotChest, .crystal = 1000, .platinum = 1000}) {
    LatencyBothWays();
    connecter.SetChecked("sCheckBox6", true);
    connecter.SetChecked("sCheckBox5", true);
    timers.conn().SetHandler([this] { Run([this] { reconnect::connTimer(stand); }); });
  }
};

struct Shape {
  const char* name;
  std::function<void(SweepStand&)> arrange;
  // Something the operator or the network does at a moment of the shape, run between segments.
  int64_t event_ms = -1;
  std::function<void(SweepStand&)> event = nullptr;
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"Loss",
       [](SweepStand& f) {
         f.RigRolls({1});
         f.client.AddPlayer(Player("Ann", 1000, 5, 0, BetsAndPicksUp()));
       }},
      {"WinWithAPlatinumPart",
       [](SweepStand& f) {
         f.RigRolls({6});
         f.client.AddPlayer(Player("Ann", 1000, 5, 5, BetsAndPicksUp()));
       }},
      {"WinnerNeverPicksUpANewcomerStepsUp",
       [](SweepStand& f) {
         f.RigRolls({6, 1});
         f.client.AddPlayer(Player("Ann", 1000, 5, 0, BetsAndGoes()));
         f.client.AddPlayer(Player("Bob", 12000, 7, 0, BetsAndPicksUp()));
       }},
      {"KeptCoinsHandedBackOnReturn",
       [](SweepStand& f) {
         f.RigRolls({6, 1});
         f.client.AddPlayer(Player("Ann", 1000, 5, 0, BetsAndGoes()));
         f.client.AddPlayer(Player("Bob", 9000, 7, 0, BetsAndPicksUp()));
         f.client.AddPlayer(ComesBack("Ann", 18000));
       }},
      {"RestackAfterAPayoutAndTheNextPlayerAtOnce",
       [](SweepStand& f) {
         f.main.SetChecked("CheckBox14", true);
         f.RigRolls({6, 1});
         f.client.AddPlayer(
             Player("Ann", 1000, 5, 0,
                    {Say(800, "h"), sim::MakeStep(K::kAwaitResult), sim::MakeStep(K::kPickUp, 100),
                     sim::MakeStep(K::kLeave, 0)}));
         f.client.AddPlayer(Player("Bob", 7000, 7, 0, BetsAndPicksUp()));
       }},
      {"LateStake",
       [](SweepStand& f) {
         f.RigRolls({1});
         f.client.AddPlayer(Player("Ann", 1000, 5, 0, BetsAndPicksUp()));
       },
       3000,
       [](SweepStand& f) {
         f.client.faults().latency_ms = 12000;
         f.client.faults().downlink_latency_ms = 12000;
       }},
      {"EnabledOffAndOnWithCoinsOnTheCounter",
       [](SweepStand& f) {
         f.RigRolls({6});
         f.client.AddPlayer(
             Player("Ann", 1000, 5, 0,
                    {Say(6000, "h"), sim::MakeStep(K::kAwaitResult), sim::MakeStep(K::kPickUp, 800),
                     sim::MakeStep(K::kLeave, 1000)}));
       },
       3000,
       [](SweepStand& f) {
         f.main.SetChecked("CheckBox5", false);
         f.RunFor(2000);
         f.main.SetChecked("CheckBox5", true);
       }},
  };
  return shapes;
}

struct Fault {
  const char* name;
  int64_t spike_ms;  // 0: a kick
  bool on_the_network = false;  // the messages held on their way, not by a server fallen behind
};
const Fault kFaults[] = {{"Kick", 0},         {"Spike500ms", 500}, {"Spike1s", 1000},
                         {"Spike3s", 3000},   {"Spike8s", 8000},   {"Spike12s", 12000},
                         {"Spike14s", 14000}, {"Spike15s", 15000}, {"Hold3s", 3000, true},
                         {"Hold5s", 5000, true}, {"Hold12s", 12000, true}};

// What failed in one run, or nothing.
std::string RunOnce(const Shape& shape, const Fault& fault, int64_t at_ms) {
  SweepStand f;
  f.check_ownership = true;
  shape.arrange(f);
  const int64_t start = f.clock.MonotonicMs();
  const int64_t at = start + at_ms;
  if (fault.spike_ms == 0) {
    f.client.faults().kick_at_ms.push_back(at);
  } else {
    sim::Faults& faults = f.client.faults();
    (fault.on_the_network ? faults.network_holds : faults.lag_spikes)
        .push_back({at, at + fault.spike_ms});
  }
  const int64_t coins = f.CoinTotal();
  const int64_t money = f.world().StandMoney();
  if (shape.event) {
    f.RunUntil(start + shape.event_ms);
    shape.event(f);
    // A latency the event raised falls back to the usual 4 s later.
    if (shape.event_ms >= 0 && f.client.faults().latency_ms > 1000) {
      f.RunUntil(start + shape.event_ms + 4000);
      f.LatencyBothWays();
    }
  }
  f.RunUntil(start + kRunMs);

  std::string where = std::string(shape.name) + " " + fault.name + " at " +
                      std::to_string(at_ms) + " ms: ";
  if (f.ownership_failure) return where + *f.ownership_failure;
  if (f.CoinTotal() != coins) return where + "coins not conserved";
  std::map<std::string, int64_t> booked;
  int64_t taken = 0, paid = 0;
  for (const game::RoundRecord& r : f.rounds.rounds) {
    if (r.stake_mismatch) return where + "stake mismatch in " + r.player + "'s round";
    booked[r.player] += r.paid - r.taken;
    taken += r.taken;
    paid += r.paid;
  }
  if (f.world().StandMoney() - money != taken - paid) return where + "meters not reconciled";
  std::map<std::string, int64_t> wallets;
  for (const sim::PlayerRecord& p : f.client.players()) {
    wallets[p.name] += p.wallet_now - p.wallet_start;
  }
  // Each player's wallet, with what lies on the counter as theirs, moved by what the rows
  // booked for them, less what someone else picked up of theirs, plus what they picked up of
  // someone else's. Those the stand could not see throughout balance together.
  const game::Custody& books = f.stand.custody.books;
  int64_t on_counter = 0, unseen = 0;
  for (const auto& [name, change] : wallets) {
    const int64_t lying = books.OnCounter(name);
    on_counter += lying;
    const game::OwnerBook& b = books.Book(name);
    const int64_t off = change + lying - (booked[name] - b.lost + b.gained);
    if (!f.SeenThroughout(name)) {
      unseen += off;
    } else if (off != 0) {
      return where + name + " not reconciled: wallet " + std::to_string(change) +
             ", on the counter " + std::to_string(lying) + ", booked " +
             std::to_string(booked[name]) + ", lost " + std::to_string(b.lost) + ", gained " +
             std::to_string(b.gained);
    }
  }
  if (unseen != 0) return where + "the players the stand could not see do not balance";
  if (on_counter != f.CounterWorth()) return where + "the counter's coins are not all owned";
  if (!f.LogWith("MONEY UNMATCHED").empty()) return where + f.LogWith("MONEY UNMATCHED")[0];
  if (!f.ui.errors.empty()) return where + f.ui.errors[0];
  return "";
}

struct SweepCase {
  size_t shape;
  size_t fault;
};
void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << Shapes()[c.shape].name << "/" << kFaults[c.fault].name;
}

class Sweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweep, EveryBookHoldsWhereverTheFaultFalls) {
  const Shape& shape = Shapes()[GetParam().shape];
  const Fault& fault = kFaults[GetParam().fault];
  int failures = 0;
  for (int64_t at = 0; at < kTimelineMs; at += StepMs()) {
    const std::string failed = RunOnce(shape, fault, at);
    if (failed.empty()) continue;
    ADD_FAILURE() << failed;
    if (++failures == 5) break;  // enough to see the pattern
  }
}

std::vector<SweepCase> AllCases() {
  std::vector<SweepCase> cases;
  for (size_t s = 0; s < Shapes().size(); ++s) {
    for (size_t k = 0; k < std::size(kFaults); ++k) cases.push_back({s, k});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Rounds, Sweep, ::testing::ValuesIn(AllCases()), [](const auto& info) {
  return std::string(Shapes()[info.param.shape].name) + "_" + kFaults[info.param.fault].name;
});

}  // namespace
}  // namespace zarvik::faults
