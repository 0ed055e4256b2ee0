#include "headless/server_run.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "headless/server_items.h"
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

}  // namespace

ServerRun::ServerRun(const std::string& dir, const sim::Scenario& scenario)
    : scenario_(scenario),
      env_(ReadServerEnv(dir)),
      items_(LoadItemTypes(env_.data_dir + "/items/items.otb")),
      key_(protocol::RsaKey::ServerDefault()) {
  before_ = serverdb::CountAllCoins(serverdb::ReadCharacterRows(env_.database), ClientIds(items_));
  // The stand's money as the simulated client builds it from the scenario: the database, set up
  // from the same scenario, must hold exactly that.
  model::VirtualClock clock(platform::LocalTime{2026, 12, 20, 12, 0, 0, 0});
  scenario_money_ = sim::MakeClient(scenario, clock)->world().StandMoney();
  link_ = std::make_unique<serverlink::StandLink>(items_, key_, env_.host,
                                                  static_cast<uint16_t>(env_.login_port));
}

sim::ClientOptions ServerRun::ClientOptions() const {
  sim::ClientOptions options = scenario_.client;
  if (options.login.characters.empty()) {
    options.login.characters.push_back({scenario_.stand.name, scenario_.stand.level, scenario_.stand.self});
  }
  return options;
}

void ServerRun::Begin(int64_t start_ms) {
  start_ms_ = start_ms;
  std::vector<std::string> names;
  for (const sim::PlayerScript& p : scenario_.players) names.push_back(p.name);
  std::vector<serverlink::PlayerLogin> logins;
  const auto accounts = serverdb::PlayerAccounts(names, {scenario_.client.login.account});
  for (const sim::PlayerScript& p : scenario_.players) {
    for (const serverdb::Account& a : accounts) {
      if (a.character == p.name) logins.push_back({p, a.name});
    }
  }
  players_ = std::make_unique<serverlink::ServerPlayers>(
      std::move(logins), items_, serverlink::ServerAddress{env_.host, static_cast<uint16_t>(env_.login_port)},
      SiteOf(scenario_.stand));
  for (int64_t at : scenario_.faults.kick_at_ms) kicks_due_.push_back(start_ms + at);
  std::sort(kicks_due_.begin(), kicks_due_.end(), std::greater<>());
}

void ServerRun::Pump(int64_t now_ms) {
  now_ms_ = now_ms;
  if (players_) players_->Pump(now_ms - start_ms_);
  if (kicker_) {
    kicker_->Pump();
    if (kicker_->Done()) {
      if (!kicker_->problem().empty()) kick_problems_.push_back(kicker_->problem());
      kicker_.reset();
    }
  }
  if (!kicker_ && !kicks_due_.empty() && kicks_due_.back() <= now_ms) {
    kicks_due_.pop_back();
    const sim::LoginConfig& login = scenario_.client.login;
    kicker_ = std::make_unique<SecondLogin>(items_, key_, env_.host,
                                            static_cast<uint16_t>(env_.login_port),
                                            protocol::Credentials{login.account, login.password},
                                            scenario_.stand.name);
    kicker_->Start();
  }
  if (link_->logins() != logins_seen_) {
    logins_seen_ = link_->logins();
    last_login_ms_ = now_ms;
  }
}

bool ServerRun::WindDown() {
  players_->StopArrivals();
  return players_->Idle() && !kicker_;
}

std::vector<sim::PlayerRecord> ServerRun::Players() const {
  // The players count their times from their start; the books count on the run's clock.
  std::vector<sim::PlayerRecord> records = players_->Records();
  for (sim::PlayerRecord& r : records) {
    for (int64_t* t : {&r.arrived_ms, &r.left_ms, &r.last_lay_ms, &r.last_pickup_ms}) {
      if (*t >= 0) *t += start_ms_;
    }
  }
  return records;
}

ServerFigures ServerRun::Finish(const Books& books, int64_t rounds_after_last_login) {
  ServerFigures f;
  const auto pump_all = [&] {
    players_->Pump(now_ms_ - start_ms_);
    link_->Receive(now_ms_);
  };
  players_->LogoutAll(now_ms_ - start_ms_);
  PumpUntil(kLogoutWaitMs, pump_all, [&] { return players_->AllOut(); });
  link_->LogOut();
  PumpUntil(kLogoutWaitMs, pump_all, [&] { return !link_->connected(); });
  f.shut_down = ShutDownServer(env_, kShutdownWaitMs);

  f.logins = link_->logins();
  f.kicks = link_->kicks();
  f.rounds_after_last_login = rounds_after_last_login;
  f.disconnects = link_->disconnects();
  f.closed_by_message = link_->closed_by_message();
  f.player_connections = players_->ConnectionNotes();
  f.kick_problems = kick_problems_;

  const auto stand = before_.find(scenario_.stand.name);
  f.stand_money_in_database = stand == before_.end() ? 0 : stand->second.Worth();
  f.database_matches_scenario = f.stand_money_in_database == scenario_money_;
  const auto after =
      serverdb::CountAllCoins(serverdb::ReadCharacterRows(env_.database), ClientIds(items_));
  f.books = ReconcileDatabase(before_, after, scenario_.stand.name, books);
  return f;
}

}  // namespace zarvik::headless
