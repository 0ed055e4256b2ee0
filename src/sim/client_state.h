#pragma once
// What the simulated client knows: its own character, its battle list, its open container
// windows with their items, the squares it was told about, its last chat line and its title.
// It changes only through the server's events (sim/server_events.h), applied in the order they
// arrived; the memory image is laid out from it alone. It never looks at the server's world.
//
// The battle list works as the client's array does: a creature coming into view takes its own
// old entry, else the first entry of a creature no longer shown (never the own character's),
// else a new entry at the end; a creature leaving view keeps its entry, marked not visible.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/game_types.h"
#include "sim/server_events.h"

namespace zarvik::sim {

struct ClientCreature {
  uint32_t id = 0;
  std::string name;
  Position pos;
  Outfit outfit;
  Direction facing = Direction::kSouth;
  bool visible = false;
};

// An open container window, as the client keeps it.
struct ClientWindow {
  int32_t number = 0;  // the container number the server gave it
  std::string title;
  int32_t capacity = 0;
  bool browse_field = false;
  bool has_parent = false;
  std::vector<event::ItemView> items;  // slot 0 first
  uint32_t serial = 0;                 // a new window object for every opening
};

class ClientState {
 public:
  ClientState();

  // Applies one event; `clock_text` is the client's "HH:MM" when it arrived, for chat lines.
  void Apply(const ServerEvent& event, const std::string& clock_text);

  bool logged_in() const { return logged_in_; }
  // The own character as last told (it stays after a logout, as the client's memory does).
  const ClientCreature& self() const { return self_; }
  // "Tibia - <name>" in the game, "Tibia" outside.
  std::string Title() const;
  const std::vector<ClientCreature>& battle_list() const { return battle_; }
  // The battle-list entry of the creature, or nullptr.
  const ClientCreature* FindCreature(uint32_t id) const;
  // Open windows in opening order.
  const std::vector<ClientWindow>& windows() const { return windows_; }
  const ClientWindow* FindWindow(int32_t number) const;
  // The items of the squares the client was told about, top item first.
  const std::map<Position, std::vector<event::ItemView>>& tiles() const { return tiles_; }
  const std::string& chat_line() const { return chat_line_; }
  // Bumped by every new chat line.
  uint64_t ChatSerial() const { return chat_serial_; }
  // The last status or console message, the last refusal and the message of the last
  // disconnection.
  const std::string& last_text_message() const { return last_text_message_; }
  const std::string& last_cancel() const { return last_cancel_; }
  const std::string& disconnect_message() const { return disconnect_message_; }
  const event::Stats& stats() const { return stats_; }
  int32_t pings() const { return pings_; }
  int32_t magic_effects() const { return magic_effects_; }

  // A chat line put in as if the client had just shown it (a test's shortcut for lines no
  // speaker could make).
  void ShowChatLine(std::string line);

  // Bumped by every change.
  uint64_t Revision() const { return revision_; }

 private:
  void On(const event::LoginSuccess& e);
  void On(const event::Disconnect& e);
  void On(const event::Ping&);
  void On(const event::OpenContainer& e);
  void On(const event::CloseContainer& e);
  void On(const event::AddContainerItem& e);
  void On(const event::UpdateContainerItem& e);
  void On(const event::RemoveContainerItem& e);
  void On(const event::AddCreature& e);
  void On(const event::MoveCreature& e);
  void On(const event::CreatureTurn& e);
  void On(const event::CreatureOutfit& e);
  void On(const event::RemoveCreature& e);
  void On(const event::AddTileItem& e);
  void On(const event::UpdateTileItem& e);
  void On(const event::RemoveTileItem& e);
  void On(const event::MagicEffect&);
  void On(const event::CreatureSay& e);
  void On(const event::TextMessage& e);
  void On(const event::CancelMessage& e);
  void On(const event::Stats& e);

  ClientWindow* Window(int32_t number);
  ClientCreature* Entry(uint32_t id);
  // Applies `change` to the own character's record too when the creature is the own one.
  template <typename F>
  void ChangeCreature(uint32_t id, F&& change);

  bool logged_in_ = false;
  ClientCreature self_;
  std::vector<ClientCreature> battle_;
  std::vector<ClientWindow> windows_;
  uint32_t next_window_serial_ = 1;
  std::map<Position, std::vector<event::ItemView>> tiles_;
  std::string chat_line_;
  uint64_t chat_serial_ = 0;
  std::string clock_text_;
  std::string last_text_message_, last_cancel_, disconnect_message_;
  event::Stats stats_;
  int32_t pings_ = 0;
  int32_t magic_effects_ = 0;
  uint64_t revision_ = 1;
};

// The chat line the client makes of a say: "HH:MM Name [level]: text", "HH:MM Name: text" for
// a speaker without a level; yells read "... yells: TEXT" in capitals, whispers "... whispers:".
std::string FormatChatLine(const std::string& clock_text, const std::string& name, int32_t level,
                           uint8_t type, const std::string& text);

}  // namespace zarvik::sim
