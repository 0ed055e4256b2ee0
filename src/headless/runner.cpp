#include "headless/runner.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <utility>

#include "app/control_settings.h"
#include "app/tcore.h"
#include "common/convert.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "headless/frames.h"
#include "headless/headless_ui.h"
#include "headless/host_services.h"
#include "headless/progress.h"
#include "headless/report.h"
#include "headless/server_run.h"
#include "reconnect/reconnect.h"
#include "headless/trace.h"
#include "model/virtual_loop.h"
#include "model/watched_clock.h"
#include "sim/items.h"
#include "sim/scenario.h"
#include "sim/sim_client.h"

namespace zarvik::headless {
namespace {

// A run has no speaker: the alarm is counted (and traced) instead of played.
class CountingAlarm : public platform::AlarmSound {
 public:
  void PlayAsync(const std::string&) override { ++plays; }
  int64_t plays = 0;
};

// The stand's own money as the world holds it: every coin that is neither on the map nor
// carried by another creature.
int64_t CounterWorth(sim::SimClient& client) {
  const sim::World& world = client.world();
  const sim::Tile* tile = world.FindTile(world.site.Counter());
  int64_t worth = 0;
  if (tile != nullptr) {
    for (const sim::Item& item : tile->items) worth += sim::CoinWorth(item.id) * item.count;
  }
  return worth;
}

// What lies on the counter as the client was told: on a real server the client's view is all
// there is of the world.
int64_t CounterWorthSeen(const sim::ClientState& state, const sim::StandOptions& stand) {
  const sim::Position counter{stand.self.x - 1, stand.north ? stand.self.y - 1 : stand.self.y + 1,
                              stand.self.z};
  auto tile = state.tiles().find(counter);
  int64_t worth = 0;
  if (tile != state.tiles().end()) {
    for (const sim::event::ItemView& item : tile->second) worth += sim::CoinWorth(item.id) * item.count;
  }
  return worth;
}

bool ScenarioTicksEnabled(const sim::Scenario& scenario) {
  for (const auto& [name, value] : scenario.settings) {
    if (name == "CheckBox5") return StrToBool(value);
  }
  return true;
}

int64_t WallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Between the stand's handlers the run moves on in steps this long, so that the progress is
// drawn and the frames are taken on time.
constexpr int64_t kStepMs = 1000;
// On a real server: how often the players' and the stand's connections are read, and how long
// the players still at it may take to finish once the run's time is up.
constexpr int64_t kServerPollMs = 20;
constexpr int64_t kWindDownMs = 60000;

// The operator changes settings in mid-run; "Enabled" as a click on it.
void ChangeSettings(app::Tcore& core, const sim::Scenario::SettingChange& change) {
  app::ApplyControlValues(core.main(), core.connecter(), change.settings);
  for (const auto& [name, value] : change.settings) {
    if (name == "CheckBox5") core.SetEnabledBox(StrToBool(value));
  }
}

std::string CheckReadable(const std::optional<std::string>& path, const char* what) {
  if (path && !FileExists(*path)) return std::string(what) + " file not found: " + *path;
  return "";
}

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err, bool err_is_terminal,
        const RunHook& hook) {
  for (auto [path, what] : {std::pair{&options.scenario, "scenario"},
                            std::pair{&options.addresses, "addresses"},
                            std::pair{&options.settings, "settings"},
                            std::pair{&options.items, "items"}}) {
    if (auto problem = CheckReadable(*path, what); !problem.empty()) {
      err << "zarvik-headless: " << problem << "\n";
      return 2;
    }
  }
  const auto wall_start = std::chrono::steady_clock::now();
  try {
    if (options.server_sql) return WriteServerSql(options, err);
    sim::Scenario scenario =
        options.scenario ? sim::LoadScenario(*options.scenario) : sim::DefaultScenario();
    if (options.seed) scenario.seed = *options.seed;

    HostServices host = MakeHostServices();
    platform::LocalTime start_time{2026, 12, 20, 12, 0, 0, 0};
    if (options.start) {
      start_time.hour = options.start->hour;
      start_time.minute = options.start->minute;
    }
    model::VirtualClock virtual_clock(start_time);
    // The frames are taken inside the stand's waits too, so that a round's loot and payout
    // show; without frames the watched clock only passes the waits on.
    model::WatchedClock clock(options.realtime ? *host.wall_clock
                                               : static_cast<platform::Clock&>(virtual_clock));
    // On a real server the client runs over the server's link, and the players and the kicks
    // are polled at every look of the clock: inside the stand's waits too.
    std::unique_ptr<ServerRun> server;
    if (options.server) {
      if (options.frames) throw Error("--frames pictures the simulated world: not with --server");
      server = std::make_unique<ServerRun>(*options.server, scenario);
    }
    std::unique_ptr<sim::SimClient> client =
        server ? std::make_unique<sim::SimClient>(clock, scenario.seed, scenario.layout,
                                                  server->ClientOptions(), server->link())
               : sim::MakeClient(scenario, clock);
    if (server) {
      // The client too: its connection is read (and the server's pings answered) while the
      // stand waits, and its own steps (the login screen's) happen on time.
      clock.SetWatcher([&server, &client](int64_t now_ms) -> std::optional<int64_t> {
        server->Pump(now_ms);
        client->CatchUp();
        return now_ms + kServerPollMs;
      });
    }
    std::unique_ptr<FrameWriter> frames;
    if (options.frames) {
      frames = std::make_unique<FrameWriter>(*options.frames, *client);
      clock.SetWatcher([&frames](int64_t now_ms) {
        frames->At(now_ms);
        return frames->NextDue();
      });
    }

    std::unique_ptr<Trace> trace;
    if (options.trace) trace = std::make_unique<Trace>(*options.trace);
    HeadlessUi ui;
    // A box that comes up while the client is logged out is told apart (a kick inside a wait:
    // the tick's dice check can run before the login that sets the stand up again).
    ui.SetClientTitle([&client] { return std::as_const(*client).client_state().Title(); });
    CountingAlarm alarm;
    std::string addresses = "addresses.txt";
    if (options.addresses) {
      addresses = *options.addresses;
    } else if (!scenario.addresses_file.empty()) {
      addresses = scenario.addresses_file;
    }

    auto now = [&clock] { return clock.MonotonicMs(); };
    if (trace) {
      ui.SetOnBox([&](const HeadlessUi::Box& box) { trace->Box(now(), box.error, box.text); });
      client->on_message = [&](const sim::ReceivedMessage& m) { trace->Packet(m.time_ms, m.bytes); };
      client->on_window_message = [&](const sim::WindowMessageRecord& m) {
        trace->WindowMessage(m.time_ms, m.message, m.wparam, m.lparam);
      };
      client->on_chat = [&](const sim::ChatRecord& c) { trace->Chat(c.time_ms, c.line); };
    }

    app::Tcore core({*client, *client, clock, ui, alarm, *host.secrets, addresses,
                     app::JournalPlace{"", options.journal.value_or(""),
                                       options.server.has_value()}});
    if (trace) {
      core.log().AddListener([&](const std::string& line) { trace->Log(now(), line); });
      core.ledger().AddListener([&](const game::RoundRecord& r) {
        trace->Round(r.virtual_ms, app::Ledger::CsvRow(r));
      });
    }
    if (options.ledger) core.ledger().StreamTo(*options.ledger);

    bool stopped = false;
    model::VirtualLoop loop(virtual_clock, core.timers());
    ui.SetOnExit([&](int) {
      stopped = true;
      loop.Stop();
    });

    // As a user would: settings, "Start", the first client, "Enabled".
    if (options.settings) {
      ui.AnswerNextDialog(*options.settings);
      core.Button5Click();
    }
    // On a real server "Enabled" waits until the stand has logged in and set itself up.
    std::vector<std::pair<std::string, std::string>> settings = scenario.settings;
    if (server) std::erase_if(settings, [](const auto& s) { return s.first == "CheckBox5"; });
    core.Run([&] { app::ApplyControlValues(core.main(), core.connecter(), settings); });
    core.Button1Click();
    if (core.klienty().listClients().empty()) {
      err << "zarvik-headless: the simulated client shows no window of class \""
          << core.main().Text("Edit17") << "\"\n";
      return 2;
    }
    // Every player's books: the rounds booked for each name, in time order, beside the ledger.
    RoundsByName booked(core.stand().rounds);
    core.stand().rounds = &booked;
    core.ChooseClient(0);
    const int64_t money_start = client->world().StandMoney();
    const int64_t coins_start = client->world().CoinTotal();
    if (server) {
      // As after a kick: the stand's own login through the client's login screen, then its
      // containers, die and tool set up as auto-connect does it.
      server->Begin(clock.MonotonicMs());
      const sim::LoginConfig& login = scenario.client.login;
      core.Run([&] { reconnect::Reconnect(core.stand(), login.account, login.password, 0); });
    }
    if (ScenarioTicksEnabled(scenario)) core.SetEnabledBox(true);

    const int64_t start_ms = clock.MonotonicMs();
    const int64_t end_ms = start_ms + options.minutes * 60000;
    std::multimap<int64_t, std::function<void()>> steps;
    if (hook) {
      for (auto& [at, step] : hook(core, *client)) steps.emplace(start_ms + at, std::move(step));
    }
    for (const sim::Scenario::SettingChange& change : scenario.setting_changes) {
      steps.emplace(start_ms + change.at_ms, [&core, &change] { ChangeSettings(core, change); });
    }
    Progress progress(err, err_is_terminal, start_ms, end_ms, WallMs);
    auto rounds = [&core] { return core.ledger().Session().Rounds(); };
    const auto run_to = [&](int64_t until) {
      for (;;) {
        int64_t next = std::min(until, clock.MonotonicMs() + kStepMs);
        if (auto due = frames ? frames->NextDue() : std::nullopt;
            due && *due > clock.MonotonicMs()) {
          next = std::min(next, *due);
        }
        if (!steps.empty()) next = std::max(clock.MonotonicMs(), std::min(next, steps.begin()->first));
        if (options.realtime) {
          model::RunTimersUntil(clock, core.timers(), next, &stopped);
        } else {
          loop.RunUntil(next);
        }
        while (!steps.empty() && steps.begin()->first <= clock.MonotonicMs() && !loop.Stopped()) {
          auto step = std::move(steps.begin()->second);
          steps.erase(steps.begin());
          core.Run(step);
        }
        if (frames) frames->At(clock.MonotonicMs());
        progress.Update(clock.MonotonicMs(), rounds());
        if (stopped || loop.Stopped() || clock.MonotonicMs() >= until) break;
      }
    };
    // Nobody at the keyboard: a box stays open until the run ends, the run going on inside it.
    if (options.unattended) ui.SetWhileOpen([&] { run_to(end_ms); });
    run_to(end_ms);
    // On a real server the players still at it finish their bets (no one new comes).
    for (int64_t until = clock.MonotonicMs() + kWindDownMs;
         server && !server->WindDown() && clock.MonotonicMs() < until && !stopped;) {
      run_to(clock.MonotonicMs() + kStepMs);
    }
    ui.SetWhileOpen(nullptr);
    progress.Finish(clock.MonotonicMs(), rounds());
    if (frames) frames->Finish();
    client->CatchUp();

    if (options.save_settings) {
      ui.AnswerNextDialog(*options.save_settings);
      core.Button6Click();
    }

    RunFigures figures;
    figures.virtual_ms = clock.MonotonicMs();
    figures.wall_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - wall_start)
                          .count();
    figures.stand_money_start = money_start;
    figures.stand_money_end = client->world().StandMoney();
    figures.coins_start = coins_start;
    figures.coins_end = client->world().CoinTotal();
    figures.packets_sent = TryStrToInt(core.main().Text("Label25")).value_or(0);
    figures.alarms = alarm.plays;
    figures.debug_log_lines = static_cast<int64_t>(core.log().TotalAdded());
    figures.message_boxes = ui.BoxesShown();
    figures.boxes_while_logged_out = ui.BoxesWhileLoggedOut();
    if (!server) {
      const sim::ServerRecord& record = std::as_const(*client).record();
      figures.kicks = record.kicks;
      figures.idle_kicks = record.idle_kicks;
      figures.save_kicks = record.save_kicks;
    }
    figures.most_boxes_open_with_one_text = static_cast<int64_t>(ui.MostOpenWithOneText());
    figures.errors = ui.Errors();
    figures.exit_code = ui.ExitCode().value_or(-1);
    const int64_t counter_worth =
        server ? CounterWorthSeen(client->client_state(), scenario.stand) : CounterWorth(*client);
    figures.books = KeepBooks(server ? server->Players() : client->players(), booked, counter_worth,
                              clock.MonotonicMs());
    if (server) {
      int64_t rounds_since_login = 0;
      for (const game::RoundRecord& r : core.ledger().Rounds()) {
        if (server->last_login_ms() >= 0 && r.virtual_ms >= server->last_login_ms()) ++rounds_since_login;
      }
      figures.server = server->Finish(figures.books, rounds_since_login);
      // The stand's money and all coins as the server's database counts them, with what lies
      // on the counter at the end (the map is not saved).
      figures.coins_start = 0;
      figures.coins_end = counter_worth;
      for (const CharacterCheck& c : figures.server->books.characters) {
        figures.coins_start += c.before.Worth();
        figures.coins_end += c.after.Worth();
        if (c.stand) {
          figures.stand_money_start = c.before.Worth();
          figures.stand_money_end = c.after.Worth();
        }
      }
    }
    const std::string report = ReportJson(core.ledger(), figures);
    if (options.report) {
      if (*options.report == "-" || *options.report == "/dev/stdout") {
        out << report;
      } else {
        WriteFileBytes(*options.report, report);
      }
    }
    return 0;
  } catch (const std::exception& e) {
    err << "zarvik-headless: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace zarvik::headless
