#include "sim/client_state.h"

#include <algorithm>
#include <utility>

#include "common/convert.h"

namespace zarvik::sim {
namespace {

// A list position from a message, or -1 when it names no item of the list.
template <typename T>
std::ptrdiff_t At(const std::vector<T>& list, size_t index) {
  return index < list.size() ? static_cast<std::ptrdiff_t>(index) : -1;
}

}  // namespace

std::string FormatChatLine(const std::string& clock_text, const std::string& name, int32_t level,
                           uint8_t type, const std::string& text) {
  std::string line = clock_text + " " + name;
  // A monster say (the die's roll line) shows no level, even from a player.
  if (level > 0 && type != event::kSpeakMonsterSay) line += " [" + IntToStr(level) + "]";
  if (type == event::kSpeakYell) {
    std::string upper = text;
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return line + " yells: " + upper;
  }
  if (type == event::kSpeakWhisper) return line + " whispers: " + text;
  return line + ": " + text;
}

ClientState::ClientState() = default;

void ClientState::Apply(const ServerEvent& event, const std::string& clock_text) {
  clock_text_ = clock_text;
  ++revision_;
  std::visit([this](const auto& e) { On(e); }, event);
}

std::string ClientState::Title() const { return logged_in_ ? "Tibia - " + self_.name : "Tibia"; }

const ClientCreature* ClientState::FindCreature(uint32_t id) const {
  for (const ClientCreature& c : battle_) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

ClientCreature* ClientState::Entry(uint32_t id) {
  return const_cast<ClientCreature*>(std::as_const(*this).FindCreature(id));
}

const ClientWindow* ClientState::FindWindow(int32_t number) const {
  for (const ClientWindow& w : windows_) {
    if (w.number == number) return &w;
  }
  return nullptr;
}

ClientWindow* ClientState::Window(int32_t number) {
  return const_cast<ClientWindow*>(std::as_const(*this).FindWindow(number));
}

void ClientState::ShowChatLine(std::string line) {
  ++revision_;
  chat_line_ = std::move(line);
  ++chat_serial_;
}

template <typename F>
void ClientState::ChangeCreature(uint32_t id, F&& change) {
  if (ClientCreature* entry = Entry(id)) change(*entry);
  if (id == self_.id) change(self_);
}

// --- session ------------------------------------------------------------------------------

void ClientState::On(const event::LoginSuccess& e) {
  logged_in_ = true;
  self_ = ClientCreature{};
  self_.id = e.player_id;
  self_.name = e.name;
  battle_.clear();
  windows_.clear();
  tiles_.clear();
  disconnect_message_.clear();
}

void ClientState::On(const event::Disconnect& e) {
  logged_in_ = false;
  battle_.clear();
  windows_.clear();
  tiles_.clear();
  disconnect_message_ = e.message;
}

void ClientState::On(const event::Ping&) { ++pings_; }

// --- containers -----------------------------------------------------------------------------

void ClientState::On(const event::OpenContainer& e) {
  ClientWindow w;
  w.number = e.cid;
  w.title = e.name;
  w.capacity = e.capacity;
  w.browse_field = e.browse_field;
  w.has_parent = e.has_parent;
  w.items = e.items;
  w.serial = next_window_serial_++;
  // A number already open is replaced in its place in the list.
  if (ClientWindow* old = Window(e.cid)) {
    *old = std::move(w);
  } else {
    windows_.push_back(std::move(w));
  }
}

void ClientState::On(const event::CloseContainer& e) {
  std::erase_if(windows_, [&e](const ClientWindow& w) { return w.number == e.cid; });
}

void ClientState::On(const event::AddContainerItem& e) {
  ClientWindow* w = Window(e.cid);
  if (w == nullptr) return;
  const size_t slot = std::min<size_t>(e.slot, w->items.size());
  w->items.insert(w->items.begin() + static_cast<std::ptrdiff_t>(slot), e.item);
  // A full page pushes its last item off.
  if (w->capacity > 0 && w->items.size() > static_cast<size_t>(w->capacity)) w->items.pop_back();
}

void ClientState::On(const event::UpdateContainerItem& e) {
  ClientWindow* w = Window(e.cid);
  if (w == nullptr) return;
  if (const auto i = At(w->items, e.slot); i >= 0) w->items[static_cast<size_t>(i)] = e.item;
}

void ClientState::On(const event::RemoveContainerItem& e) {
  ClientWindow* w = Window(e.cid);
  if (w == nullptr) return;
  const auto i = At(w->items, e.slot);
  if (i < 0) return;
  w->items.erase(w->items.begin() + i);
  if (e.last_item) w->items.push_back(*e.last_item);
}

// --- creatures ------------------------------------------------------------------------------

void ClientState::On(const event::AddCreature& e) {
  ClientCreature shown{e.id, e.name, e.pos, e.outfit, e.facing, true};
  if (e.id == self_.id) self_ = shown;
  if (ClientCreature* own = Entry(e.id)) {
    *own = std::move(shown);
    return;
  }
  for (ClientCreature& entry : battle_) {
    if (entry.id != self_.id && !entry.visible) {
      entry = std::move(shown);
      return;
    }
  }
  battle_.push_back(std::move(shown));
}

void ClientState::On(const event::MoveCreature& e) {
  ChangeCreature(e.id, [&e](ClientCreature& c) { c.pos = e.to; });
}

void ClientState::On(const event::CreatureTurn& e) {
  ChangeCreature(e.id, [&e](ClientCreature& c) { c.facing = e.facing; });
}

void ClientState::On(const event::CreatureOutfit& e) {
  ChangeCreature(e.id, [&e](ClientCreature& c) { c.outfit = e.outfit; });
}

void ClientState::On(const event::RemoveCreature& e) {
  if (ClientCreature* entry = Entry(e.id)) entry->visible = false;
}

// --- the map --------------------------------------------------------------------------------

void ClientState::On(const event::AddTileItem& e) {
  std::vector<event::ItemView>& items = tiles_[e.pos];
  const size_t at = std::min<size_t>(e.stack_position, items.size());
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), e.item);
}

void ClientState::On(const event::UpdateTileItem& e) {
  auto it = tiles_.find(e.pos);
  if (it == tiles_.end()) return;
  if (const auto i = At(it->second, e.stack_position); i >= 0) {
    it->second[static_cast<size_t>(i)] = e.item;
  }
}

void ClientState::On(const event::RemoveTileItem& e) {
  auto it = tiles_.find(e.pos);
  if (it == tiles_.end()) return;
  if (const auto i = At(it->second, e.stack_position); i >= 0) {
    it->second.erase(it->second.begin() + i);
  }
  if (it->second.empty()) tiles_.erase(it);
}

void ClientState::On(const event::MagicEffect&) { ++magic_effects_; }

// --- chat and messages ----------------------------------------------------------------------

void ClientState::On(const event::CreatureSay& e) {
  // A client outside the game hears nothing.
  if (!logged_in_) return;
  ShowChatLine(FormatChatLine(clock_text_, e.name, e.level, e.type, e.text));
}

void ClientState::On(const event::TextMessage& e) { last_text_message_ = e.text; }

void ClientState::On(const event::CancelMessage& e) { last_cancel_ = e.text; }

void ClientState::On(const event::Stats& e) { stats_ = e; }

const char* EventName(const ServerEvent& event) {
  static constexpr const char* kNames[] = {
      "LoginSuccess",   "Disconnect",     "Ping",           "OpenContainer",
      "CloseContainer", "AddContainerItem", "UpdateContainerItem", "RemoveContainerItem",
      "AddCreature",    "MoveCreature",   "CreatureTurn",   "CreatureOutfit",
      "RemoveCreature", "AddTileItem",    "UpdateTileItem", "RemoveTileItem",
      "MagicEffect",    "CreatureSay",    "TextMessage",    "CancelMessage",
      "Stats"};
  static_assert(std::size(kNames) == std::variant_size_v<ServerEvent>);
  return kNames[event.index()];
}

}  // namespace zarvik::sim
