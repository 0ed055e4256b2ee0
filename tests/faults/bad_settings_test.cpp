// Every number setting holding a value that does not convert, one at a time: the handler that
// reads it is abandoned at that point with the system's message in the error box, and once the
// value is repaired the same handler runs through again. Periods of 0 fail the same way with
// "Division by zero". Whatever the abandoned handler had already done stays done; no coin is
// created or lost.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/restack.h"
#include "game/round_record.h"
#include "reconnect/conn_timer.h"

namespace zarvik::faults {
namespace {

using game::RoundResult;

// What makes the handler that reads the setting run.
enum class Action {
  kTick,          // any enabled game tick
  kAdvertTick,    // a game tick at which the advert is due (every tick: "Advert time:" 1)
  kArrival,       // a game tick at which a new player stands on the spot
  kLosingRound,   // a tick that plays a round the player loses
  kWinningRound,  // ... that the player wins
  kWinningRoundMovingPlatinum,  // a win with "Move PC to 2nd BP" and platinum in the stake
  kWinningRoundRestacking,      // a win with "Restack after payout"
  kRestackTimer,                // a tick of the restack timer
  kLoginAfterKick,              // a tick of the auto-connect timer after a kick
};

struct BadSetting {
  const char* control;
  const char* bad;
  Action action;
  const char* message = nullptr;  // nullptr: the conversion message naming `bad`
};

void PrintTo(const BadSetting& c, std::ostream* os) { *os << c.control << "='" << c.bad << "'"; }

bool IsRound(Action a) {
  return a == Action::kLosingRound || a == Action::kWinningRound ||
         a == Action::kWinningRoundMovingPlatinum || a == Action::kWinningRoundRestacking;
}

struct SettingStand : FaultStand {
  explicit SettingStand(Action action) : action(action) {
    connecter.SetChecked("sCheckBox6", true);
    connecter.SetChecked("sCheckBox5", true);
    if (action == Action::kAdvertTick) main.SetText("Edit8", "1");
    if (action == Action::kWinningRoundMovingPlatinum) main.SetChecked("CheckBox12", true);
    if (action == Action::kWinningRoundRestacking) main.SetChecked("CheckBox14", true);
    if (IsRound(action)) Greet("Ann");
  }

  model::Form& FormOf(const char* control) {
    return model::FindControl(model::Window::Main, control) ? main : connecter;
  }

  // Runs the action once; whether its handler ran through.
  bool Act() {
    switch (action) {
      case Action::kTick:
      case Action::kAdvertTick:
        return Tick();
      case Action::kArrival: {
        if (player) RemovePlayer(player);
        player = PutPlayer("Player " + std::to_string(++arrivals));
        return Tick();
      }
      case Action::kLosingRound:
        return Round(1, 0);
      case Action::kWinningRound:
      case Action::kWinningRoundRestacking:
        return Round(6, 0);
      case Action::kWinningRoundMovingPlatinum:
        return Round(6, 5);
      case Action::kRestackTimer:
        return Run([this] { game::Timer3Timer(stand); });
      case Action::kLoginAfterKick:
        client.Kick();
        return Run([this] { reconnect::connTimer(stand); });
    }
    return false;
  }

  bool Round(int32_t face, int32_t platinum) {
    RigRolls({face});
    LayOnCounter(5, platinum);
    laid += 500 + platinum;
    Say("Ann", "h");
    const bool ran = Tick();
    clock.Sleep(1000);
    return ran;
  }

  Action action;
  uint32_t player = 0;
  int arrivals = 0;
  int64_t laid = 0;
};

class BadNumberSetting : public ::testing::TestWithParam<BadSetting> {};

TEST_P(BadNumberSetting, AbandonsItsHandlerWithTheMessageUntilRepaired) {
  const BadSetting& c = GetParam();
  SettingStand f(c.action);
  const int64_t coins = f.CoinTotal();
  model::Form& form = f.FormOf(c.control);
  const std::string good = form.Text(c.control);
  const std::string message =
      c.message ? c.message : "'" + std::string(c.bad) + "' is not a valid integer value";

  form.SetText(c.control, c.bad);
  EXPECT_FALSE(f.Act());
  EXPECT_EQ(f.ui.errors, std::vector<std::string>{message});
  if (IsRound(c.action)) {
    EXPECT_EQ(f.CounterWorth(), f.laid) << "a round refused on a setting leaves the stake lying";
    EXPECT_TRUE(f.Sent(0x78).empty()) << "no coin moved";
  }

  form.SetText(c.control, good);
  const size_t rounds = f.rounds.rounds.size();
  EXPECT_TRUE(f.Act());
  EXPECT_EQ(f.ui.errors.size(), 1u) << "the repaired setting raises nothing";
  if (IsRound(c.action)) {
    ASSERT_EQ(f.rounds.rounds.size(), rounds + 1);
    const RoundResult result = f.rounds.rounds.back().result;
    EXPECT_TRUE(result == RoundResult::Win || result == RoundResult::Loss);
  }
  EXPECT_EQ(f.CoinTotal(), coins + f.laid);
}

INSTANTIATE_TEST_SUITE_P(
    EveryNumberSetting, BadNumberSetting,
    ::testing::Values(BadSetting{"Edit5", "five", Action::kTick},
                      BadSetting{"Edit7", "", Action::kTick},
                      BadSetting{"Edit16", "10s", Action::kTick},
                      BadSetting{"Edit16", "0", Action::kTick, "Division by zero"},
                      BadSetting{"Edit11", " 32", Action::kTick},
                      BadSetting{"Edit11", "0", Action::kTick, "Division by zero"},
                      BadSetting{"Edit8", "$", Action::kTick},
                      BadSetting{"Edit8", "0", Action::kTick, "Division by zero"},
                      BadSetting{"Edit4", "tool", Action::kAdvertTick},
                      BadSetting{"Edit22", "0x258", Action::kArrival},
                      BadSetting{"Edit23", "300ms", Action::kLosingRound},
                      BadSetting{"Edit19", "2147483648", Action::kLosingRound},
                      BadSetting{"Edit26", "-", Action::kLosingRound},
                      BadSetting{"Edit24", "6e2", Action::kLosingRound},
                      BadSetting{"lostid", "x100", Action::kLosingRound},
                      BadSetting{"winid", "1 00", Action::kWinningRound},
                      BadSetting{"Edit20", "500.0", Action::kWinningRound},
                      BadSetting{"Edit21", "seven", Action::kWinningRoundMovingPlatinum},
                      BadSetting{"Edit25", "+", Action::kWinningRoundRestacking},
                      BadSetting{"resttime", "2 min", Action::kRestackTimer},
                      BadSetting{"sEdit2", "first", Action::kLoginAfterKick}),
    [](const auto& info) {
      std::string name = std::string(info.param.control) + "_" + std::to_string(info.index);
      return name;
    });

// A negative delay is not an error: the wait takes no time and the round plays through.
TEST(BadNumberSetting, NegativeDelaysWaitNothing) {
  SettingStand f(Action::kWinningRound);
  for (const char* delay : {"Edit19", "Edit20", "Edit22", "Edit23", "Edit24"}) {
    f.main.SetText(delay, "-300");
  }
  const int64_t start = f.clock.MonotonicMs();
  EXPECT_TRUE(f.Act());
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.rounds.rounds[0].result, RoundResult::Win);
  EXPECT_EQ(f.CounterWorth(), 1000);
  EXPECT_LT(f.clock.MonotonicMs() - start, 1000 + 1000) << "only the fixed 100 ms waits remain";
  EXPECT_TRUE(f.ui.errors.empty());
}

}  // namespace
}  // namespace zarvik::faults
