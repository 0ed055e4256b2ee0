#pragma once
// The stand against the simulated client on a virtual clock, wired as the program wires it:
// the sim's stand arrangement, the main window's controls and state, the timers, the debug log,
// the memory reader and the message sender, a recording Ui and alarm, and the rules of the
// check boxes. Attach() does what choosing the client does (ClientWindow, ModuleBase, SelfIndex,
// "Player: "); Enable() ticks "Enabled". Handlers run through Run(), which holds the client and
// turns the system's errors into the error box as the program's entry point does.
//
// Helpers put a player on the betting spot, make it say a line, lay coins on the counter, fix
// the faces the die shows after its next uses, and read back what the stand said and logged.
#include <cstdint>
#include <deque>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/addresses.h"
#include "client/battle_list.h"
#include "client/memory.h"
#include "common/errors.h"
#include "common/random.h"
#include "game/anti_trash.h"
#include "game/enabled_checks.h"
#include "game/restack.h"
#include "game/round_controller.h"
#include "game/round_record.h"
#include "game/stand.h"
#include "model/debug_log.h"
#include "model/form.h"
#include "model/main_state.h"
#include "model/timers.h"
#include "model/virtual_loop.h"
#include "packets/packets.h"
#include "platform/alarm_sound.h"
#include "platform/ui.h"
#include "sim/items.h"
#include "sim/sim_client.h"
#include "sim/stand_builder.h"
#include "sim/world.h"

namespace zarvik::test {

class RecordingUi : public platform::Ui {
 public:
  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    if (on_message) on_message(text);
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::optional<std::string> OpenFileDialog(const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const std::string&) override { return std::nullopt; }
  void ExitProcess(int code) override { exit_codes.push_back(code); }

  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<int> exit_codes;
  // Runs while a message box is open (a nested loop, for instance).
  std::function<void(const std::string&)> on_message;
};

class RecordingAlarm : public platform::AlarmSound {
 public:
  void PlayAsync(const std::string& wav_file) override { played.push_back(wav_file); }
  std::vector<std::string> played;
};

class RecordingRounds : public game::RoundObserver {
 public:
  void OnRound(const game::RoundRecord& record) override { rounds.push_back(record); }
  std::vector<game::RoundRecord> rounds;
};

struct StandFixture {
  explicit StandFixture(const sim::StandOptions& options = {}, uint32_t seed = 1,
                        platform::LocalTime start = {2026, 12, 20, 12, 0, 0, 0},
                        const sim::ClientOptions& client_options = {})
      : clock(start), client(clock, seed, {}, client_options) {
    sim::BuildStand(client.world(), options);
    client.CatchUp();  // the client knows the stand before the test sets any latency
    game::InstallRules(stand);
    stand.rounds = &rounds;
    client.on_message = [this](const sim::ReceivedMessage& m) { RigDie(m); };
  }
  StandFixture(const StandFixture&) = delete;
  StandFixture& operator=(const StandFixture&) = delete;

  // --- as the program does it -----------------------------------------------------------
  void Attach() {
    state.ClientWindow = client.window();
    mem.ModuleBase = client.ModuleDelta();
    state.SelfIndex = client::FindSelfInBattleList(mem);
    main.SetText("Label3", "Player: " + mem.getName());
  }
  void Enable() { main.SetChecked("CheckBox5", true); }
  void AttachAndEnable() {
    Attach();
    Enable();
  }
  // Runs a handler, holding the client as the program's entry point does (one handle and one
  // snapshot of its memory); one of the system's errors goes to the error box. Whether it ran
  // through.
  bool Run(const std::function<void()>& handler) {
    const client::TMemory::ClientSession session(mem);
    try {
      handler();
      return true;
    } catch (const Error& e) {
      ui.ShowError(e.what());
      return false;
    }
  }
  bool Tick() {
    return Run([this] { game::Timer1Timer(stand); });
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // The timers of the game wired to their handlers, run on the virtual loop for `ms`.
  void RunFor(int64_t ms) { RunUntil(clock.MonotonicMs() + ms); }
  void RunUntil(int64_t end_ms) {
    timers.Timer1().SetHandler([this] {
      Tick();
      if (check_ownership && !ownership_failure) ownership_failure = OwnershipFault();
    });
    timers.Timer3().SetHandler([this] { Run([this] { game::Timer3Timer(stand); }); });
    timers.Timer5().SetHandler([this] { Run([this] { game::Timer5Timer(stand); }); });
    loop.RunUntil(end_ms);
  }

  // --- ownership, after every tick of RunUntil when asked for --------------------------------
  // What the stand's custody books say each scripted player laid less what they picked up is
  // what they did, once the client can have shown it (`quiet_ms` after their last lay or
  // pick-up, and the server's news of it on its way to the client, the game running and the
  // character in it), and
  // the ledger's rows took and paid for them what the books moved into and out of the bag; the
  // books never owe a player less than nothing. The first fault, naming the player and the
  // tick, is kept in `ownership_failure`.
  bool check_ownership = false;
  int64_t quiet_ms = 0;
  std::optional<std::string> ownership_failure;
  // Spans in which the stand saw neither the counter nor the bag (a kick, the login after it, the
  // game switched off), the one going on included. Whose coins lie on the counter cannot be
  // known for a player who was there during one, or whose coins lay there then (a lay and a
  // pick-up unseen, coins of two players merged): only they, together, balance.
  std::vector<sim::TimeSpan> Blind() {
    std::vector<sim::TimeSpan> spans;
    for (const auto& [from, to] : stand.custody.unseen) spans.push_back({from, to});
    const int64_t now = clock.MonotonicMs();
    const int64_t last = stand.custody.last_look_ms;
    if (last < 0 || now - last > 1500) spans.push_back({last < 0 ? 0 : last, now + 1});
    return spans;
  }
  bool SeenThroughout(const std::string& name) {
    for (const sim::PlayerRecord& p : client.players()) {
      if (p.name != name || p.arrived_ms < 0) continue;
      // Coins left lying stay theirs on the counter after they have gone, whoever then picks
      // them up.
      const bool left_coins = p.left_behind > 0;
      const int64_t gone = p.left_ms < 0 || left_coins ? clock.MonotonicMs() : p.left_ms;
      for (const sim::TimeSpan& span : Blind()) {
        if (p.arrived_ms < span.to_ms && gone >= span.from_ms) return false;
      }
    }
    return true;
  }
  std::optional<std::string> OwnershipFault() {
    struct Truth {
      int64_t laid = 0, picked_up = 0, last_ms = -1;
    };
    std::map<std::string, Truth> truth;
    for (const sim::PlayerRecord& p : client.players()) {
      if (p.arrived_ms < 0) continue;
      Truth& t = truth[p.name];
      t.laid += p.laid;
      t.picked_up += p.picked_up + p.taken;  // coins taken that were not theirs too
      t.last_ms = std::max({t.last_ms, p.last_lay_ms, p.last_pickup_ms});
    }
    std::map<std::string, std::pair<int64_t, int64_t>> rows;  // taken, paid
    for (const game::RoundRecord& r : rounds.rounds) {
      rows[r.player].first += r.taken;
      rows[r.player].second += r.paid;
    }
    const int64_t now = clock.MonotonicMs();
    const std::string at = "tick at " + std::to_string(now) + " ms: ";
    const bool looked = main.Checked("CheckBox5") && world().logged_in;
    const game::Custody& books = stand.custody.books;
    const sim::Faults& faults = client.faults();
    const int64_t quiet = quiet_ms + faults.downlink_latency_ms + faults.downlink_jitter_ms;
    for (const auto& [name, t] : truth) {
      const game::OwnerBook& b = books.Book(name);
      auto fault = [&](const char* what, int64_t booked, int64_t real) {
        return at + name + " " + what + " " + std::to_string(real) + ", the books say " +
               std::to_string(booked);
      };
      // What a player laid and picked up again while the stand could not look is never seen:
      // what they left lying is.
      if (looked && now - t.last_ms >= quiet && SeenThroughout(name) &&
          b.laid - b.picked_up != t.laid - t.picked_up) {
        return fault("laid less picked up", b.laid - b.picked_up, t.laid - t.picked_up);
      }
      if (rows[name].first != b.taken) return fault("had taken into the bag", rows[name].first, b.taken);
      if (rows[name].second != b.paid) return fault("was paid", rows[name].second, b.paid);
      if (books.Share(name) < 0) return fault("is owed", books.Share(name), 0);
    }
    return std::nullopt;
  }

  // --- the connection ---------------------------------------------------------------------
  // The latency of the connection: `up_ms` from the client to the server, `down_ms` back, each
  // message with up to `jitter_ms` more drawn from the seed.
  void Latency(int64_t up_ms, int64_t down_ms, int64_t jitter_ms = 0) {
    sim::Faults& faults = client.faults();
    faults.latency_ms = up_ms;
    faults.downlink_latency_ms = down_ms;
    faults.latency_jitter_ms = faults.downlink_jitter_ms = jitter_ms;
  }
  // The built-in scenario's: 60 ms plus up to 40 ms each way.
  void LatencyBothWays() { Latency(60, 60, 40); }
  // Waits until the server's news of a change by hand (a lay, a say) has reached the client.
  void AwaitNews() {
    const sim::Faults& faults = client.faults();
    clock.Sleep(faults.downlink_latency_ms + faults.downlink_jitter_ms + 1);
  }

  // --- the world --------------------------------------------------------------------------
  sim::World& world() { return client.world(); }
  const sim::StandSite& site() { return world().site; }
  int64_t CoinTotal() { return world().CoinTotal(); }

  // A player standing on the betting spot (or `where`); its creature id.
  uint32_t PutPlayer(const std::string& name, int32_t level = 45,
                     std::optional<sim::Position> where = std::nullopt) {
    sim::Creature creature;
    creature.name = name;
    creature.level = level;
    creature.pos = where.value_or(site().Spot());
    return world().AddCreature(creature);
  }
  void RemovePlayer(uint32_t id) { world().HideCreature(id); }
  // The creature says the text: the client's last line becomes "HH:MM Name [level]: text" (no
  // level: "HH:MM Name: text") once the server's message has reached it.
  void Say(const std::string& name, const std::string& text, int32_t level = 45) {
    const sim::Creature* speaker = world().FindCreatureByName(name);
    const sim::Position where = speaker != nullptr ? speaker->pos : site().Spot();
    world().Tell(sim::event::CreatureSay{name, level, sim::event::kSpeakSay, where, text});
  }
  // A line no say would make, shown by the client as it is.
  void SetChatLine(const std::string& line) { client.ShowChatLine(line); }

  // Container 0 as the client shows it, its brown backpack's contents, and the two squares.
  sim::Container& MainContainer() { return world().container(world().windows().at(0).container); }
  sim::Container& PlatinumBackpack() {
    for (const sim::Item& item : MainContainer().items) {
      if (item.id == sim::item::kBrownBackpack) return world().container(item.contents);
    }
    throw std::logic_error("no brown backpack in container 0");
  }
  sim::Tile& CounterTile() { return world().TileAt(site().Counter()); }
  sim::Tile& DepotTile() { return world().TileAt(site().Depot()); }

  // Coins laid on the counter: crystal coins end up on top (counter slot 0), platinum below.
  void LayOnCounter(int32_t crystal, int32_t platinum) {
    sim::Tile& tile = world().TileAt(site().Counter());
    if (platinum > 0) tile.items.insert(tile.items.begin(), {sim::item::kPlatinumCoin, platinum});
    if (crystal > 0) tile.items.insert(tile.items.begin(), {sim::item::kCrystalCoin, crystal});
  }
  // Worth of the coins lying on the counter square.
  int64_t CounterWorth() {
    const sim::Tile* tile = world().FindTile(site().Counter());
    int64_t worth = 0;
    if (!tile) return 0;
    for (const sim::Item& item : tile->items) worth += sim::CoinWorth(item.id) * item.count;
    return worth;
  }
  // The die's face after each of its next uses, in order; then the server's own draw again.
  void RigRolls(std::vector<int32_t> faces) { rigged.assign(faces.begin(), faces.end()); }
  // Sets the face of the die lying on the depot square now.
  void SetDieFace(int32_t face) {
    sim::Tile& tile = world().TileAt(site().Depot());
    for (sim::Item& item : tile.items) {
      if (sim::IsDie(item.id)) item.id = 5791 + face;
    }
  }

  // --- what the stand did -----------------------------------------------------------------
  // Texts of the debug log without their time stamps.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> out;
    for (const std::string& line : log.Lines()) {
      const size_t sep = line.find(": ");
      out.push_back(sep == std::string::npos ? line : line.substr(sep + 2));
    }
    return out;
  }
  std::vector<std::string> LogWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& text : LogTexts()) {
      if (text.rfind(prefix, 0) == 0) out.push_back(text);
    }
    return out;
  }
  // Texts the stand said (speech type 1) or yelled (3), in order.
  std::vector<std::string> Spoken(uint8_t type = 1) const {
    std::vector<std::string> out;
    for (const sim::ReceivedMessage& m : client.messages()) {
      if (m.bytes.size() >= 4 && m.bytes[0] == 0x96 && m.bytes[1] == type) {
        out.emplace_back(m.bytes.begin() + 4, m.bytes.end());
      }
    }
    return out;
  }
  // Messages the stand sent with this opcode.
  std::vector<std::vector<uint8_t>> Sent(uint8_t opcode) const {
    std::vector<std::vector<uint8_t>> out;
    for (const sim::ReceivedMessage& m : client.messages()) {
      if (!m.bytes.empty() && m.bytes[0] == opcode) out.push_back(m.bytes);
    }
    return out;
  }
  size_t MessageCount() const { return client.messages().size(); }
  // Key messages sent to the client's window, as (message, virtual key).
  std::vector<std::pair<uint32_t, uint32_t>> Keys() const {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const sim::WindowMessageRecord& m : client.window_messages()) {
      out.emplace_back(m.message, m.wparam);
    }
    return out;
  }

  model::VirtualClock clock;
  sim::SimClient client;
  model::Form main{model::Window::Main};
  model::Form connecter{model::Window::Connecter};
  model::MainState state;
  model::Timers timers{[this] { return clock.MonotonicMs(); }};
  model::VirtualLoop loop{clock, timers};
  model::DebugLog log{clock};
  client::Addresses addresses;  // the built-in defaults, the sim's layout too
  client::TMemory mem{client, addresses, state, log};
  Rng rng{7};
  packets::Packets out{mem, client, main, clock, rng};
  RecordingUi ui;
  RecordingAlarm sound;
  RecordingRounds rounds;
  game::Stand stand{main, connecter, state, timers, mem, out, client, clock, ui, sound, rng};
  std::deque<int32_t> rigged;

 private:
  void RigDie(const sim::ReceivedMessage& m) {
    if (rigged.empty() || m.outcome != sim::MessageOutcome::kApplied) return;
    if (m.bytes.size() < 8 || m.bytes[0] != 0x82) return;
    const int32_t used = m.bytes[6] | (m.bytes[7] << 8);
    if (!sim::IsDie(used)) return;
    const int32_t face = rigged.front();
    rigged.pop_front();
    SetDieFace(face);
  }
};

}  // namespace zarvik::test
