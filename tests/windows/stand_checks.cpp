// The whole stand (Tcore, as the desktop program runs it, with no windows) attached to a real
// Tibia.exe through the Win32 services and safe2.dll, on the wall clock: it plays the bets of the
// scenario's players, is kicked, logs in again through the client's login screen and plays on.
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include "app/control_settings.h"
#include "app/tcore.h"
#include "check.h"
#include "desk.h"
#include "groups.h"
#include "platform/win32/alarm_sound.h"
#include "platform/win32/secret_protector.h"
#include "platform/win32/windows_api.h"
#include "model/virtual_loop.h"
#include "sim/scenario.h"

namespace zarvik::wintest {
namespace {

struct StandRun {
  std::string scenario_path;
  int64_t seconds = 0;
  bool ran = false;
  std::string failure;  // why the run could not start
  std::unique_ptr<platform::win32::Win32ClientOs> os;
  std::unique_ptr<platform::win32::Win32PacketLibrary> library;
  platform::win32::Win32Clock clock;
  platform::win32::Win32AlarmSound sound;
  platform::win32::Win32SecretProtector secrets;
  RecordingUi ui;
  std::unique_ptr<app::Tcore> core;
  std::vector<std::string> titles;           // the client's title, each change once
  std::vector<std::string> boxes_logged_in;  // message boxes shown while the client was in game

  void Play() {
    if (ran) return;
    ran = true;
    const sim::Scenario scenario = sim::LoadScenario(scenario_path);
    os = std::make_unique<platform::win32::Win32ClientOs>();
    library = std::make_unique<platform::win32::Win32PacketLibrary>();
    core = std::make_unique<app::Tcore>(
        app::Services{*os, *library, clock, ui, sound, secrets, "addresses.txt"});
    ui.on_message = [this](const std::string& text) {
      if (core && os->WindowTitle(core->state().ClientWindow, 254) != "Tibia") {
        boxes_logged_in.push_back(text);
      }
    };
    core->Run([&] { app::ApplyControlValues(core->main(), core->connecter(), scenario.settings); });
    core->Button1Click();
    ExpectEq(core->klienty().listClients().size(), size_t{1}, "client windows listed");
    core->ChooseClient(0);
    core->SetEnabledBox(true);
    Expect(core->main().Checked("CheckBox5"), "\"Enabled\" did not stay ticked: " + Boxes());
    // An onlooker watches the client's title from its own thread: the stand itself is blocked
    // inside its login routine for as long as the logged-out title shows.
    std::atomic<bool> done{false};
    std::thread onlooker([&, window = core->state().ClientWindow] {
      platform::win32::Win32ClientOs own_os;
      while (!done) {
        std::string title = own_os.WindowTitle(window, 254);
        if (titles.empty() || titles.back() != title) titles.push_back(title);
        Sleep(50);
      }
    });
    // Until the scenario's last player, who comes after the kick and the login, has played, for
    // at most `seconds`: a busy machine plays the same story later.
    const auto latest = std::max_element(
        scenario.players.begin(), scenario.players.end(),
        [](const sim::PlayerScript& a, const sim::PlayerScript& b) { return a.arrive_ms < b.arrive_ms; });
    const std::string last = latest == scenario.players.end() ? "" : latest->name;
    const int64_t end = clock.MonotonicMs() + seconds * 1000;
    while (clock.MonotonicMs() < end && !PlayedBy(last)) {
      model::RunTimersUntil(clock, core->timers(), std::min(end, clock.MonotonicMs() + 1000));
    }
    done = true;
    onlooker.join();
    core->DebugSave();  // dbg.txt, kept by the script beside the client's log
  }

  bool PlayedBy(const std::string& player) const {
    const auto& rounds = core->ledger().Rounds();
    return std::any_of(rounds.begin(), rounds.end(),
                       [&](const game::RoundRecord& r) { return r.player == player; });
  }

  std::string Boxes() const {
    std::string all;
    for (const std::string& m : ui.messages) all += "[" + m + "] ";
    return all;
  }

  const app::GameMeter& Meter(game::Game g) { return core->ledger().Meter(g); }
};

}  // namespace

std::vector<Case> StandCases(const std::string& scenario, int64_t seconds) {
  auto run = std::make_shared<StandRun>();
  run->scenario_path = scenario;
  run->seconds = seconds;
  auto after_run = [run](std::function<void(StandRun&)> check) {
    return [run, check] {
      run->Play();
      check(*run);
    };
  };
  return {
      // While the character is out of the game the stand's game tick may find the die gone
      // before the auto-connect timer logs in again, and say so: that depends on which of two
      // one-second timers comes first after the kick. In the game, no box may show.
      {"stand: attaches, ticks Enabled and runs without a message box while in the game",
       [run] {
         run->Play();
         std::string shown;
         for (const std::string& m : run->boxes_logged_in) shown += "[" + m + "] ";
         Expect(run->boxes_logged_in.empty(), "message boxes: " + shown);
         ExpectEq(run->core->mem().ModuleBase, 0, "ModuleBase");
       }},
      {"stand: plays a round of every game: high, low, odd, even and numbers",
       after_run([](StandRun& r) {
         for (game::Game g : {game::Game::High, game::Game::Low, game::Game::Odd, game::Game::Even,
                              game::Game::Numbers}) {
           Expect(r.Meter(g).rounds >= 1, std::string("no round of ") + game::GameName(g) + " in " +
                                              std::to_string(r.core->ledger().TotalRounds()) +
                                              " rounds");
         }
       })},
      {"stand: every stake is taken and every round settled as a win or a loss",
       after_run([](StandRun& r) {
         // The scenario's seed rolls wins and losses both, the Numbers bet a win.
         const app::GameMeter totals = r.core->ledger().Totals();
         Expect(
             totals.wins >= 1 && totals.losses >= 1,
             "wins " + std::to_string(totals.wins) + ", losses " + std::to_string(totals.losses));
         for (const game::RoundRecord& round : r.core->ledger().Rounds()) {
           const std::string who = round.player + " " + round.command + ": ";
           Expect(round.result == game::RoundResult::Win || round.result == game::RoundResult::Loss,
                  who + game::RoundResultName(round.result));
           ExpectEq(round.taken, round.counter, who + "stake taken");
           Expect(round.face >= 1 && round.face <= 6, who + "no die face read");
           if (round.result == game::RoundResult::Win) {
             Expect(round.paid > round.taken, who + "a win paid no winnings");
             ExpectEq(round.shortfall, int64_t{0}, who + "shortfall");
           }
         }
       })},
      {"stand: kicked, it logs in again through the login screen and plays on",
       after_run([](StandRun& r) {
         auto seen = [&](const std::string& title) {
           return std::find(r.titles.begin(), r.titles.end(), title) != r.titles.end();
         };
         Expect(seen("Tibia"), "the client never showed the logged-out title");
         ExpectEq(r.titles.back(), std::string("Tibia - Stand Keeper"), "title at the end");
         Expect(r.core->main().Checked("CheckBox5"), "\"Enabled\" is off after the login");
         const auto& rounds = r.core->ledger().Rounds();
         Expect(std::any_of(rounds.begin(), rounds.end(),
                            [](const game::RoundRecord& x) { return x.player == "Mira Sol"; }),
                "no round with the player who came after the login");
       })},
  };
}

}  // namespace zarvik::wintest
