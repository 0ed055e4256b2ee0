#pragma once
// The in-process server behind a simulated client: the world, its rules (the message
// interpreter), the scripted players, the login and the faults, on the shared clock, reached
// through a ServerLink. Messages from the client reach the server after the uplink latency;
// the server's events reach the client after the downlink latency; a lag spike holds either
// direction until it ends.
//
// Time: the server runs lazily. Receive(now) catches it up to `now` (kicks, players, messages
// whose latency has run out, each in time order) and hands out the events due by then. After
// every step of its time line the server looks for news for its client (sim/client_view.h) and
// sends it down the link, stamped with the time of that step.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/random.h"
#include "platform/clock.h"
#include "sim/client_view.h"
#include "sim/faults.h"
#include "sim/player_script.h"
#include "sim/scheduler.h"
#include "sim/server_link.h"
#include "sim/server_record.h"
#include "sim/server_rules.h"
#include "sim/server_session.h"
#include "sim/world.h"

namespace zarvik::sim {

class PlayerRunner;

struct CharacterEntry {
  std::string name;
  int32_t level = 1;
  Position login_position;
};

struct LoginConfig {
  std::string account = "name";
  std::string password = "password";
  // The character list after a good account and password; empty: only the own character.
  std::vector<CharacterEntry> characters;
  // Delays of the server: from Enter on the password to the character list, and from Enter on
  // the character list to being in the world.
  int64_t list_delay_ms = 1500;
  int64_t enter_delay_ms = 2500;
};

enum class MessageOutcome { kPending, kApplied, kRefused, kMalformed, kDropped };
const char* OutcomeName(MessageOutcome outcome);

// A message the server was sent, and what became of it.
struct ReceivedMessage {
  int64_t time_ms = 0;      // when it was sent
  int64_t reached_ms = -1;  // when it reached the server (after the latency)
  int64_t applied_ms = -1;  // when the server dealt with it
  std::vector<uint8_t> bytes;
  MessageOutcome outcome = MessageOutcome::kPending;
  std::string note;  // what it did, or why it was refused
};

struct InProcessOptions {
  // The server's rule for browsing a field whose container number is already open: true
  // closes it (as the 10.x server does), false replaces that window (as some servers do).
  bool browse_field_toggles = true;
  ServerOptions server;
};

class InProcessLink : public ServerLink {
 public:
  // `login` is the client's character list and account, which this server shares.
  InProcessLink(platform::Clock& clock, uint32_t seed, const LoginConfig& login,
                InProcessOptions options = {});
  ~InProcessLink() override;
  InProcessLink(const InProcessLink&) = delete;
  InProcessLink& operator=(const InProcessLink&) = delete;

  // --- ServerLink ---------------------------------------------------------------------------
  uint64_t Send(std::span<const uint8_t> bytes) override;
  std::vector<ReceivedEvent> Receive(int64_t now_ms) override;
  void Login(const LoginRequest& request) override;
  void Close() override;

  // --- the server ---------------------------------------------------------------------------
  // The world as far as it has been applied (no catch-up).
  World& world() { return world_; }
  const World& world() const { return world_; }
  Faults& faults() { return faults_; }
  const Faults& faults() const { return faults_; }
  Scheduler& scheduler() { return scheduler_; }
  // The draws of every fault, the client's failing reads included: one seed, one run.
  Rng& fault_rng() { return fault_rng_; }
  void RigDieFaces(std::vector<int32_t> faces) { rigged_faces_.assign(faces.begin(), faces.end()); }
  void AddPlayer(PlayerScript script);
  void AddNpcLine(NpcLine line);
  void AddTimedLine(int64_t at_ms, const std::string& name, int32_t level, const std::string& text);
  std::vector<PlayerRecord> players() const { return {player_records_.begin(), player_records_.end()}; }
  const ServerRecord& record() const { return record_; }
  ServerRecord& record() { return record_; }
  const std::vector<std::pair<int64_t, std::string>>& events() const { return events_; }
  // Throws the character out of the game now.
  void Kick();
  // Puts the character with that index in the character list (or the own character) into the
  // game now.
  void EnterGame(size_t index);
  // A line in the events, at the server's time.
  void Note(const std::string& event);
  // When the oldest news still on its way to the client was sent; nothing when the client has
  // been handed everything sent so far.
  std::optional<int64_t> OldestNewsSentMs() const {
    if (downlink_.empty()) return std::nullopt;
    return downlink_.front().sent_ms;
  }
  // Another player next to the character pushes it onto `to` (a free square next to it), as
  // scripted players do; false when the server refuses.
  bool PushSelf(Position to);

  // Called when a message's outcome is known, with its ticket.
  std::function<void(uint64_t ticket, const ReceivedMessage&)> on_settled;
  std::function<void(int64_t time_ms, const std::string& event)> on_event;

 private:
  bool Step(int64_t until);
  void ApplyMessage(size_t index, bool rerun = false);
  void Settle(size_t index, MessageOutcome outcome, std::string note);
  void Postpone(size_t index);
  void DropPostponed(const char* why);
  void DoKick();
  // The server closes the connection: the client is out of the game, the character stays a
  // while.
  void DoDisconnect(const std::string& why);
  void TakeLoginSquare();
  // The square a creature logging in is put on: `wanted`, or, when someone other than `who`
  // stands there, a free square next to it drawn from `rng` (inside the same protection zone).
  Position LoginSquare(Position wanted, uint32_t who, Rng& rng);
  // A warning of the server's: in the events, and a status message to the character.
  void Warn(const std::string& text);
  void SaveThrowsEveryoneOut();
  void SayInWorld(const Creature& speaker, const std::string& text);
  void HearMonsterSay(const Creature& speaker, const std::string& text);
  bool RefuseNext(int32_t& next, double probability);
  int64_t Latency(int64_t base, int64_t jitter);
  int64_t UplinkTime(int64_t now, int64_t& reached);
  int64_t DownlinkTime(int64_t now);
  // Sends the client what changed since the last look, stamped `now`.
  void TellClient(int64_t now);

  platform::Clock& clock_;
  const LoginConfig& login_;
  InProcessOptions options_;
  Faults faults_;
  World world_;
  Rng die_rng_;
  Rng fault_rng_;
  Rng players_rng_;  // when the players thrown out by the save come back, and where
  Scheduler scheduler_;
  ClientView view_;
  struct OnTheWay {
    int64_t sent_ms = 0;
    ReceivedEvent received;
  };
  std::deque<OnTheWay> downlink_;
  int64_t last_down_ms_ = 0;
  std::vector<ServerEvent> news_;
  std::vector<std::unique_ptr<PlayerRunner>> runners_;
  std::deque<PlayerRecord> player_records_;
  std::vector<ReceivedMessage> messages_;
  ServerRecord record_;
  Pace pace_;
  std::optional<size_t> postponed_;  // the one move or use the action delay holds back
  uint64_t postpone_serial_ = 0;
  std::vector<std::pair<int64_t, std::string>> events_;
  std::set<int64_t> kicks_done_;
  std::deque<int32_t> rigged_faces_;
  int64_t last_apply_ms_ = 0;
  int64_t last_reached_ms_ = 0;
  bool closed_ = false;
  std::unique_ptr<ServerSession> session_;
};

}  // namespace zarvik::sim
