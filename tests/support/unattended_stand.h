#pragma once
// The whole program (Tcore, its timers wired through the handler entry point, every box through
// its one-box-per-text rule) over the simulated client on a virtual clock, with nobody at the
// keyboard: a box stays open for as long as `box_stays_open_ms` says (by default until the run
// ends) while the virtual loop fires the timers inside it, as a modal box's nested loop does.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/fake_secrets.h"
#include "app/tcore.h"
#include "headless/headless_ui.h"
#include "model/virtual_loop.h"
#include "sim/scenario.h"
#include "sim/sim_client.h"
#include "support/cut_client.h"

namespace zarvik::test {

class SilentAlarm : public platform::AlarmSound {
 public:
  void PlayAsync(const std::string&) override { ++plays; }
  int plays = 0;
};

class UnattendedStand {
 public:
  explicit UnattendedStand(const sim::Scenario& scenario,
                           platform::LocalTime start = {2026, 12, 20, 21, 0, 0, 0},
                           app::JournalPlace journal = {})
      : clock(start), client(sim::MakeClient(scenario, clock)) {
    StartProgram(std::move(journal));
    ui.SetWhileOpen([this] {
      const int64_t close_at =
          box_stays_open_ms < 0 ? run_end_ms : clock.MonotonicMs() + box_stays_open_ms;
      RunTo(std::min(close_at, run_end_ms));
    });
    ui.SetOnExit([this](int) { loop->Stop(); });
  }

  // The program stops as a crash stops it, from inside whatever it is doing: cut off from the
  // client at once (what it does on its way out reaches nothing), its timers stopped.
  void Crash() {
    link->Cut();
    loop->Stop();
  }
  // A new program on the same client, clock and world, its books where `journal` says.
  void StartAgain(app::JournalPlace journal) {
    loop.reset();
    core.reset();
    StartProgram(std::move(journal));
  }

  // "Start", the first client, "Enabled", as a user does before leaving.
  void StartAndEnable() {
    core->Button1Click();
    core->ChooseClient(0);
    core->SetEnabledBox(true);
  }
  // Runs the timers until `ms` from now; boxes that stay open close at that end at the latest.
  void RunFor(int64_t ms) {
    run_end_ms = clock.MonotonicMs() + ms;
    RunTo(run_end_ms);
  }
  // Runs `step` at `at_ms` from now (virtual), from inside whatever box is open then, as the
  // world goes on while nobody is there.
  void After(int64_t at_ms, std::function<void()> step) {
    schedule.emplace(clock.MonotonicMs() + at_ms, std::move(step));
  }

  // The loop with the scheduled steps in it; a box's nested loop runs this too.
  void RunTo(int64_t end_ms) {
    while (!loop->Stopped() && !schedule.empty() && schedule.begin()->first <= end_ms) {
      loop->RunUntil(schedule.begin()->first);
      if (loop->Stopped()) return;
      if (schedule.empty() || schedule.begin()->first > clock.MonotonicMs()) continue;
      auto step = std::move(schedule.begin()->second);
      schedule.erase(schedule.begin());
      step();
    }
    loop->RunUntil(end_ms);
  }

  app::Tcore& stand() { return *core; }
  std::vector<std::string> LogWith(const std::string& part) const {
    std::vector<std::string> out;
    for (const std::string& line : core->log().Lines()) {
      if (line.find(part) != std::string::npos) out.push_back(line);
    }
    return out;
  }
  size_t BoxesWith(const std::string& text) const {
    size_t n = 0;
    for (const auto& box : ui.Boxes()) n += box.text == text;
    return n;
  }

  model::VirtualClock clock;
  headless::HeadlessUi ui;
  SilentAlarm alarm;
  app::testing::FakeSecrets secrets;
  std::unique_ptr<sim::SimClient> client;
  std::unique_ptr<CutClient> link;  // the client as the program sees it
  std::unique_ptr<app::Tcore> core;
  std::unique_ptr<model::VirtualLoop> loop;
  int64_t box_stays_open_ms = -1;  // -1: until the run ends
  int64_t run_end_ms = 0;
  std::multimap<int64_t, std::function<void()>> schedule;

 private:
  void StartProgram(app::JournalPlace journal) {
    link = std::make_unique<CutClient>(*client);
    core = std::make_unique<app::Tcore>(
        app::Services{*link, *link, clock, ui, alarm, secrets,
                      std::string(ZARVIK_SOURCE_DIR) + "/addresses.txt", std::move(journal)});
    loop = std::make_unique<model::VirtualLoop>(clock, core->timers());
  }
};

}  // namespace zarvik::test
