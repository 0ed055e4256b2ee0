#include "app/ledger.h"


#include "common/errors.h"
#include "common/file_io.h"
#include "journal/journal.h"

namespace zarvik::app {
namespace {

// A CSV field: quoted when it holds a separator, a quote or a line break (player names and
// commands come from the game).
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

bool TookStake(game::RoundResult result) {
  return result == game::RoundResult::Win || result == game::RoundResult::Loss;
}

}  // namespace

void RoundBooks::Book(const game::RoundRecord& r) {
  ++rounds_;
  GameMeter& meter = meters_[r.game];
  // Money is booked for every row: a stake handed back is taken and paid.
  meter.staked += r.taken;
  meter.paid += r.paid;
  if (r.taken != 0 || r.paid != 0 || TookStake(r.result)) {
    PlayerMeter& player = players_[r.player];
    player.staked += r.taken;
    player.paid += r.paid;
  }
  if (TookStake(r.result)) {
    ++meter.rounds;
    (r.result == game::RoundResult::Win ? meter.wins : meter.losses) += 1;
    ++players_[r.player].rounds;
  } else if (r.result == game::RoundResult::Missed) {
    ++meter.missed;
  } else {
    ++meter.refused;
  }
  if (r.stake_mismatch) ++stake_mismatches_;
  if (r.shortfall > 0) {
    ++mismatches_;
    shortfall_ += r.shortfall;
  }
}

const GameMeter& RoundBooks::Meter(game::Game game) const {
  static const GameMeter kNone;
  auto it = meters_.find(game);
  return it == meters_.end() ? kNone : it->second;
}

GameMeter RoundBooks::Totals() const {
  GameMeter total;
  for (const auto& [game, m] : meters_) {
    total.rounds += m.rounds;
    total.wins += m.wins;
    total.losses += m.losses;
    total.refused += m.refused;
    total.missed += m.missed;
    total.staked += m.staked;
    total.paid += m.paid;
  }
  return total;
}

Ledger::Ledger(size_t kept_rounds) : kept_(kept_rounds) {}
Ledger::~Ledger() = default;

void Ledger::OnRound(const game::RoundRecord& r) {
  session_.Book(r);
  whole_.Book(r);
  if (TookStake(r.result)) {
    curve_.push_back({r.virtual_ms, r.main_after});
    while (curve_.size() > kKeptPoints) curve_.pop_front();
  }
  Keep(r);
  if (stream_) {
    *stream_ << CsvRow(r) << "\n";
    stream_->flush();
  }
  for (const auto& [id, listener] : listeners_) listener(r);
}

void Ledger::Keep(const game::RoundRecord& record) {
  rounds_.push_back(record);
  while (rounds_.size() > kept_) {
    rounds_.pop_front();
    if (earlier_kept_ > 0) --earlier_kept_;
  }
}

void Ledger::RestoreEarlier(const std::vector<game::RoundRecord>& rounds,
                            std::vector<std::string> sessions) {
  // Booked as if they had come first: this session's rounds stay the newest.
  const auto session_begin = rounds_.begin() + static_cast<std::ptrdiff_t>(earlier_kept_);
  std::deque<game::RoundRecord> merged(rounds_.begin(), session_begin);
  for (const game::RoundRecord& r : rounds) {
    whole_.Book(r);
    merged.push_back(r);
  }
  earlier_kept_ = merged.size();
  merged.insert(merged.end(), session_begin, rounds_.end());
  rounds_.swap(merged);
  // The bound drops the oldest earlier rounds first.
  while (rounds_.size() > kept_ && earlier_kept_ > 0) {
    rounds_.pop_front();
    --earlier_kept_;
  }
  for (std::string& session : sessions) earlier_sessions_.push_back(std::move(session));
  for (const auto& [id, listener] : restore_listeners_) listener();
}

void Ledger::StreamTo(const std::string& path) {
  auto out = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*out) throw FileError("Cannot create file \"" + path + "\".");
  *out << CsvHeader() << "\n";
  stream_ = std::move(out);
}

void Ledger::SaveCsv(const std::string& path) const {
  std::string text = CsvHeader() + "\n";
  for (const auto& r : rounds_) text += CsvRow(r) + "\n";
  WriteFileBytes(path, text);
}

double Ledger::ExpectedWinRate(game::Game game) {
  return game == game::Game::Numbers ? 1.0 / 6.0 : 0.5;
}

int Ledger::AddListener(std::function<void(const game::RoundRecord&)> listener) {
  listeners_.emplace(next_listener_, std::move(listener));
  return next_listener_++;
}

void Ledger::RemoveListener(int id) { listeners_.erase(id); }

int Ledger::AddRestoreListener(std::function<void()> listener) {
  restore_listeners_.emplace(next_listener_, std::move(listener));
  return next_listener_++;
}

void Ledger::RemoveRestoreListener(int id) { restore_listeners_.erase(id); }

std::string Ledger::CsvHeader() {
  return "virtual_ms,time,player,game,command,counter,taken,face,result,paid,shortfall,"
         "main_before,main_after";
}

std::string Ledger::CsvRow(const game::RoundRecord& r) {
  return std::to_string(r.virtual_ms) + "," + journal::LocalTimeText(r.local) + "," + Field(r.player) + "," +
         game::GameName(r.game) + "," + Field(r.command) + "," + std::to_string(r.counter) + "," +
         std::to_string(r.taken) + "," + std::to_string(r.face) + "," +
         game::RoundResultName(r.result) + "," + std::to_string(r.paid) + "," +
         std::to_string(r.shortfall) + "," + std::to_string(r.main_before) + "," +
         std::to_string(r.main_after);
}

}  // namespace zarvik::app
