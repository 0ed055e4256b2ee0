#include "app/round_journal.h"

#include <array>
#include <cstdio>

#include "journal/journal.h"

namespace zarvik::app {
namespace {

using game::Game;
using game::RoundResult;

constexpr std::array kGames = {Game::High, Game::Low, Game::Odd, Game::Even, Game::Numbers};
constexpr std::array kResults = {RoundResult::Win,          RoundResult::Loss,
                                 RoundResult::RefusedAtLimits, RoundResult::NothingTaken,
                                 RoundResult::NoDie,         RoundResult::LateStake,
                                 RoundResult::Unclaimed,     RoundResult::Missed,
                                 RoundResult::ForeignRoll,   RoundResult::OffSquare};

template <typename T, size_t N>
std::optional<T> Named(const std::array<T, N>& values, const char* (*name)(T),
                       std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  for (T value : values) {
    if (*text == name(value)) return value;
  }
  return std::nullopt;
}

// The local time to the millisecond, as the round began.
std::string TimeFields(const platform::LocalTime& t) {
  char millisecond[8];
  std::snprintf(millisecond, sizeof millisecond, ".%03d", t.millisecond % 1000);
  return journal::LocalTimeText(t) + millisecond;
}

std::optional<platform::LocalTime> ParseTime(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  platform::LocalTime t;
  char tail = 0;
  const std::string copy(*text);
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d%c", &t.year, &t.month, &t.day,
                  &t.hour, &t.minute, &t.second, &t.millisecond, &tail) != 7) {
    return std::nullopt;
  }
  return t;
}

}  // namespace

journal::Record RoundJournalRecord(const game::RoundRecord& r) {
  journal::Record record{std::string(kRoundKind), {}};
  record.Add("ms", r.virtual_ms)
      .Add("local", TimeFields(r.local))
      .Add("player", r.player)
      .Add("game", game::GameName(r.game))
      .Add("command", r.command)
      .Add("counter", r.counter)
      .Add("taken", r.taken)
      .Add("face", r.face)
      .Add("result", game::RoundResultName(r.result))
      .Add("paid", r.paid)
      .Add("shortfall", r.shortfall)
      .Add("stake_mismatch", r.stake_mismatch ? 1 : 0)
      .Add("main_before", r.main_before)
      .Add("main_after", r.main_after);
  return record;
}

std::optional<game::RoundRecord> RoundFromJournal(const journal::Record& record) {
  if (record.kind != kRoundKind) return std::nullopt;
  const auto ms = record.Number("ms");
  const auto local = ParseTime(record.Text("local"));
  const auto player = record.Text("player");
  const auto game = Named(kGames, game::GameName, record.Text("game"));
  const auto command = record.Text("command");
  const auto result = Named(kResults, game::RoundResultName, record.Text("result"));
  const auto face = record.Number("face");
  const auto mismatch = record.Number("stake_mismatch");
  if (!ms || !local || !player || !game || !command || !result || !face || !mismatch) {
    return std::nullopt;
  }
  game::RoundRecord r;
  r.virtual_ms = *ms;
  r.local = *local;
  r.player = std::string(*player);
  r.game = *game;
  r.command = std::string(*command);
  r.face = static_cast<int32_t>(*face);
  r.result = *result;
  r.stake_mismatch = *mismatch != 0;
  for (auto [name, field] : {std::pair{"counter", &r.counter}, std::pair{"taken", &r.taken},
                             std::pair{"paid", &r.paid}, std::pair{"shortfall", &r.shortfall},
                             std::pair{"main_before", &r.main_before},
                             std::pair{"main_after", &r.main_after}}) {
    const auto value = record.Number(name);
    if (!value) return std::nullopt;
    *field = *value;
  }
  return r;
}

}  // namespace zarvik::app
