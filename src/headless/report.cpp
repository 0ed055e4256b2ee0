#include "headless/report.h"

#include <nlohmann/json.hpp>

namespace zarvik::headless {
namespace {

nlohmann::json GameStats(const app::GameMeter& m, game::Game game) {
  const double rate = m.rounds ? static_cast<double>(m.wins) / static_cast<double>(m.rounds) : 0;
  return {{"rounds", m.rounds},
          {"wins", m.wins},
          {"losses", m.losses},
          {"refused", m.refused},
          {"missed", m.missed},
          {"staked", m.staked},
          {"paid", m.paid},
          {"win_rate", rate},
          {"expected_win_rate", app::Ledger::ExpectedWinRate(game)}};
}

nlohmann::json CoinsJson(const serverdb::Coins& c) {
  return {{"crystal", c.crystal}, {"platinum", c.platinum}, {"gold", c.gold}};
}

nlohmann::json ServerJson(const ServerFigures& s) {
  nlohmann::json characters = nlohmann::json::array();
  for (const CharacterCheck& c : s.books.characters) {
    characters.push_back({{"name", c.name},
                          {"stand", c.stand},
                          {"before", {{"inventory", CoinsJson(c.before.inventory)},
                                      {"depot", CoinsJson(c.before.depot)}}},
                          {"after", {{"inventory", CoinsJson(c.after.inventory)},
                                     {"depot", CoinsJson(c.after.depot)}}},
                          {"change", c.change},
                          {"expected", c.expected},
                          {"exact", c.exact}});
  }
  return {{"logins", s.logins},
          {"kicks", s.kicks},
          {"rounds_after_last_login", s.rounds_after_last_login},
          {"disconnects", s.disconnects},
          {"connections_closed_by_message", s.closed_by_message.size()},
          {"closed_by_message", s.closed_by_message},
          {"player_connections", s.player_connections},
          {"kick_problems", s.kick_problems},
          {"stand_money_in_database", s.stand_money_in_database},
          {"database_matches_scenario", s.database_matches_scenario},
          {"shut_down", s.shut_down},
          {"database_reconciled", s.books.reconciled},
          {"missing_characters", s.books.missing},
          {"characters", characters}};
}

}  // namespace

std::string ReportJson(const app::Ledger& ledger, const RunFigures& f) {
  using game::Game;
  const app::GameMeter total = ledger.Totals();
  nlohmann::json rounds = {{"total", total.rounds}};
  nlohmann::json per_game = nlohmann::json::object();
  for (Game game : {Game::High, Game::Low, Game::Odd, Game::Even, Game::Numbers}) {
    std::string name = game::GameName(game);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    rounds[name] = ledger.Meter(game).rounds;
    per_game[name] = GameStats(ledger.Meter(game), game);
  }
  nlohmann::json players = nlohmann::json::object();
  for (const auto& [name, p] : ledger.Players()) {
    players[name] = {{"rounds", p.rounds}, {"staked", p.staked}, {"paid", p.paid}};
  }
  nlohmann::json books = nlohmann::json::array();
  for (const PlayerBook& b : f.books.players) {
    books.push_back({{"name", b.name},
                     {"wallet_change", b.wallet_change},
                     {"left_behind", b.left_behind},
                     {"on_counter", b.on_counter},
                     {"taken", b.taken},
                     {"paid", b.paid},
                     {"lost", b.lost},
                     {"gained", b.gained},
                     {"reconciled", b.reconciled},
                     {"at_ms", b.at_ms}});
  }
  nlohmann::json unreconciled = nullptr;
  if (!f.books.reconciled) {
    unreconciled = {{"name", f.books.first_unreconciled}, {"at_ms", f.books.first_unreconciled_ms}};
  }
  const int64_t net = total.staked - total.paid;
  const double edge = total.staked ? static_cast<double>(net) / static_cast<double>(total.staked) : 0;
  nlohmann::json report = {
      {"virtual_ms", f.virtual_ms},
      {"wall_ms", f.wall_ms},
      {"rounds", rounds},
      {"wins", total.wins},
      {"losses", total.losses},
      {"refused", total.refused},
      {"missed", total.missed},
      {"staked", total.staked},
      {"paid", total.paid},
      {"net", net},
      {"house_edge", edge},
      {"stand_money_start", f.stand_money_start},
      {"stand_money_end", f.stand_money_end},
      {"coins_conserved", f.coins_start == f.coins_end},
      {"meters_reconciled", net == f.stand_money_end - f.stand_money_start},
      {"payout_mismatches", ledger.Mismatches()},
      {"shortfall", ledger.Shortfall()},
      {"stake_mismatches", ledger.StakeMismatches()},
      {"players", players},
      {"players_reconciled", f.books.reconciled},
      {"first_unreconciled_player", unreconciled},
      {"player_books", books},
      {"games", per_game},
      {"packets_sent", f.packets_sent},
      {"alarms", f.alarms},
      {"message_boxes", f.message_boxes},
      {"boxes_while_logged_out", f.boxes_while_logged_out},
      {"kicks", f.kicks},
      {"idle_kicks", f.idle_kicks},
      {"save_kicks", f.save_kicks},
      {"most_boxes_open_with_one_text", f.most_boxes_open_with_one_text},
      {"debug_log_lines", f.debug_log_lines},
      {"errors", f.errors},
      {"exit_code", f.exit_code < 0 ? nlohmann::json(nullptr) : nlohmann::json(f.exit_code)},
  };
  if (f.server) report["server"] = ServerJson(*f.server);
  return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace zarvik::headless
