#include "headless/server_run.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "headless/second_login.h"
#include "headless/server_env.h"
#include "headless/server_items.h"
#include "common/file_io.h"
#include "protocol/item_types.h"
#include "protocol/rsa.h"
#include "serverdb/scenario_sql.h"
#include "serverlink/server_players.h"
#include "serverlink/tcp_link.h"
#include <map>
#include <ostream>
#include "model/virtual_loop.h"
#include "serverdb/accounts.h"
#include "serverdb/database.h"

namespace zarvik::headless {
namespace {

// How long the closing may take: the players' logouts, the stand's, the server's shutdown.
constexpr int64_t kLogoutWaitMs = 15000;
constexpr int64_t kShutdownWaitMs = 30000;

int64_t WallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Polls `pump` until `done` or the time is up, on the wall clock.
template <typename Pump, typename Done>
bool PumpUntil(int64_t wait_ms, Pump pump, Done done) {
  const int64_t until = WallMs() + wait_ms;
  while (!done()) {
    if (WallMs() >= until) return false;
    pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

serverlink::Site SiteOf(const sim::StandOptions& stand) {
  serverlink::Site site;
  const sim::Position& me = stand.self;
  const int32_t row = stand.north ? me.y - 1 : me.y + 1;
  const auto at = [](int32_t x, int32_t y, int32_t z) {
    return protocol::Position{static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                              static_cast<uint8_t>(z)};
  };
  site.spot = at(me.x - 2, me.y, me.z);
  site.counter = at(me.x - 1, row, me.z);
  site.depot = at(me.x, row, me.z);
  site.hall_row = me.y - 3;
  site.stand_name = stand.name;
  return site;
}

// The stand's link to the server, counting what the client hears of its sessions: every entry
// into the game, and every end of one the client did not ask for (a kick, a lost connection).
class CountedLink : public sim::ServerLink {
 public:
  CountedLink(const protocol::ItemTypes& items, const serverlink::ServerAddress& server)
      : link_(items, server) {}
  uint64_t Send(std::span<const uint8_t> bytes) override { return link_.Send(bytes); }
  std::vector<sim::ReceivedEvent> Receive(int64_t now_ms) override;
  void Login(const sim::LoginRequest& request) override { link_.Login(request); }
  void Close() override { link_.Close(); }
  // Asks the server to log the character out, as the client's logout does.
  void LogOut();

  bool in_game() const { return in_game_; }
  int64_t logins() const { return logins_; }
  int64_t kicks() const { return kicks_; }
  const std::vector<std::string>& disconnects() const { return disconnects_; }
  // Every connection that closed other than by the client, with why (the protocol's words).
  const std::vector<std::string>& notes() const { return link_.notes(); }

 private:
  serverlink::TcpLink link_;
  bool in_game_ = false;
  bool logging_out_ = false;
  int64_t logins_ = 0, kicks_ = 0;
  std::vector<std::string> disconnects_;
};

}  // namespace

std::vector<sim::ReceivedEvent> CountedLink::Receive(int64_t now_ms) {
  std::vector<sim::ReceivedEvent> events = link_.Receive(now_ms);
  for (const sim::ReceivedEvent& e : events) {
    if (std::holds_alternative<sim::event::LoginSuccess>(e.event)) {
      in_game_ = true;
      logging_out_ = false;
      ++logins_;
    } else if (const auto* bye = std::get_if<sim::event::Disconnect>(&e.event)) {
      if (in_game_ && !logging_out_) ++kicks_;
      if (!bye->message.empty()) disconnects_.push_back(bye->message);
      in_game_ = false;
    }
  }
  return events;
}

void CountedLink::LogOut() {
  constexpr uint8_t kLogout = 0x14;
  logging_out_ = true;
  Send(std::vector<uint8_t>{kLogout});
}

int WriteServerSql(const Options& options, std::ostream& err) {
  const sim::Scenario scenario =
      options.scenario ? sim::LoadScenario(*options.scenario) : sim::DefaultScenario();
  const protocol::ItemTypes types = LoadItemTypes(*options.items);
  WriteFileBytes(*options.server_sql, serverdb::ScenarioSql(scenario, ServerIds(types)));
  err << "zarvik-headless: wrote the characters of scenario \"" << scenario.name << "\" to "
      << *options.server_sql << "\n";
  return 0;
}

struct ServerRun::State {
  State(const std::string& dir, const sim::Scenario& scenario)
      : scenario(scenario),
        env(ReadServerEnv(dir)),
        items(LoadItemTypes(env.data_dir + "/items/items.otb")),
        key(protocol::RsaKey::ServerDefault()) {}

  sim::Scenario scenario;
  ServerEnv env;
  protocol::ItemTypes items;
  protocol::RsaKey key;
  std::unique_ptr<CountedLink> link;
  std::unique_ptr<serverlink::ServerPlayers> players;
  std::unique_ptr<SecondLogin> kicker;
  std::vector<int64_t> kicks_due;  // on the run's clock, the next last
  std::vector<std::string> kick_problems;
  std::map<std::string, serverdb::CharacterCoins> before;
  int64_t scenario_money = 0;  // the stand's money as the scenario gives it
  int64_t start_ms = 0;
  int64_t now_ms = 0;
  int64_t logins_seen = 0;
  int64_t last_login_ms = -1;
};

ServerRun::ServerRun(const std::string& dir, const sim::Scenario& scenario)
    : s_(std::make_unique<State>(dir, scenario)) {
  State& s = *s_;
  s.before = serverdb::CountAllCoins(serverdb::ReadCharacterRows(s.env.database), ClientIds(s.items));
  // The stand's money as the simulated client builds it from the scenario: the database, set up
  // from the same scenario, must hold exactly that.
  model::VirtualClock clock(platform::LocalTime{2026, 12, 20, 12, 0, 0, 0});
  s.scenario_money = sim::MakeClient(scenario, clock)->world().StandMoney();
  s.link = std::make_unique<CountedLink>(
      s.items, serverlink::ServerAddress{s.env.host, static_cast<uint16_t>(s.env.login_port)});
}

ServerRun::~ServerRun() = default;

sim::ServerLink& ServerRun::link() { return *s_->link; }

int64_t ServerRun::last_login_ms() const { return s_->last_login_ms; }

sim::ClientOptions ServerRun::ClientOptions() const {
  sim::ClientOptions options = s_->scenario.client;
  if (options.login.characters.empty()) {
    options.login.characters.push_back({s_->scenario.stand.name, s_->scenario.stand.level, s_->scenario.stand.self});
  }
  return options;
}

void ServerRun::Begin(int64_t start_ms) {
  s_->start_ms = start_ms;
  std::vector<std::string> names;
  for (const sim::PlayerScript& p : s_->scenario.players) names.push_back(p.name);
  std::vector<serverlink::PlayerLogin> logins;
  const auto accounts = serverdb::PlayerAccounts(names, {s_->scenario.client.login.account});
  for (const sim::PlayerScript& p : s_->scenario.players) {
    for (const serverdb::Account& a : accounts) {
      if (a.character == p.name) logins.push_back({p, a.name});
    }
  }
  s_->players = std::make_unique<serverlink::ServerPlayers>(
      std::move(logins), s_->items, serverlink::ServerAddress{s_->env.host, static_cast<uint16_t>(s_->env.login_port)},
      SiteOf(s_->scenario.stand));
  for (int64_t at : s_->scenario.faults.kick_at_ms) s_->kicks_due.push_back(start_ms + at);
  std::sort(s_->kicks_due.begin(), s_->kicks_due.end(), std::greater<>());
}

void ServerRun::Pump(int64_t now_ms) {
  s_->now_ms = now_ms;
  if (s_->players) s_->players->Pump(now_ms - s_->start_ms);
  if (s_->kicker) {
    s_->kicker->Pump();
    if (s_->kicker->Done()) {
      if (!s_->kicker->problem().empty()) s_->kick_problems.push_back(s_->kicker->problem());
      s_->kicker.reset();
    }
  }
  if (!s_->kicker && !s_->kicks_due.empty() && s_->kicks_due.back() <= now_ms) {
    s_->kicks_due.pop_back();
    const sim::LoginConfig& login = s_->scenario.client.login;
    s_->kicker = std::make_unique<SecondLogin>(s_->items, s_->key, s_->env.host,
                                            static_cast<uint16_t>(s_->env.login_port),
                                            protocol::Credentials{login.account, login.password},
                                            s_->scenario.stand.name);
    s_->kicker->Start();
  }
  if (s_->link->logins() != s_->logins_seen) {
    s_->logins_seen = s_->link->logins();
    s_->last_login_ms = now_ms;
  }
}

bool ServerRun::WindDown() {
  s_->players->StopArrivals();
  return s_->players->Idle() && !s_->kicker;
}

std::vector<sim::PlayerRecord> ServerRun::Players() const {
  // The players count their times from their start; the books count on the run's clock.
  std::vector<sim::PlayerRecord> records = s_->players->Records();
  for (sim::PlayerRecord& r : records) {
    for (int64_t* t : {&r.arrived_ms, &r.left_ms, &r.last_lay_ms, &r.last_pickup_ms}) {
      if (*t >= 0) *t += s_->start_ms;
    }
  }
  return records;
}

ServerFigures ServerRun::Finish(const Books& books, int64_t rounds_after_last_login) {
  ServerFigures f;
  const auto pump_all = [&] {
    s_->players->Pump(s_->now_ms - s_->start_ms);
    s_->link->Receive(s_->now_ms);
  };
  s_->players->LogoutAll(s_->now_ms - s_->start_ms);
  PumpUntil(kLogoutWaitMs, pump_all, [&] { return s_->players->AllOut(); });
  s_->link->LogOut();
  PumpUntil(kLogoutWaitMs, pump_all, [&] { return !s_->link->in_game(); });
  f.shut_down = ShutDownServer(s_->env, kShutdownWaitMs);

  f.logins = s_->link->logins();
  f.kicks = s_->link->kicks();
  f.rounds_after_last_login = rounds_after_last_login;
  f.disconnects = s_->link->disconnects();
  // A connection the client closed for a message it could not read; a kick is a lost one.
  for (const std::string& note : s_->link->notes()) {
    if (note.find("closed the connection") == std::string::npos) f.closed_by_message.push_back(note);
  }
  f.player_connections = s_->players->ConnectionNotes();
  f.kick_problems = s_->kick_problems;

  const auto stand = s_->before.find(s_->scenario.stand.name);
  f.stand_money_in_database = stand == s_->before.end() ? 0 : stand->second.Worth();
  f.database_matches_scenario = f.stand_money_in_database == s_->scenario_money;
  const auto after =
      serverdb::CountAllCoins(serverdb::ReadCharacterRows(s_->env.database), ClientIds(s_->items));
  f.books = ReconcileDatabase(s_->before, after, s_->scenario.stand.name, books);
  return f;
}

}  // namespace zarvik::headless
