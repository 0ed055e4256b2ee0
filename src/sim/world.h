#pragma once
// The simulated game world as the server has it: the own character, the creatures around it, the
// items on the map, the containers, the containers the own character has open (the server's
// numbering of them, in opening order) and whether the character is in the game. The client
// never reads it: it learns what it shows from the events the server sends (sim/client_view.h
// says how a change of the world becomes events).
//
// Items on a tile are kept in two lists: the fixed items (lockers), which never move and always
// come first, and the movable items, bottom first: an item dropped on a tile becomes its top
// item, the last of the list. A browse field shows the fixed items and then the movable items in
// that order, as the server lists a browse field (oldest first, new items added at its end), so
// a locker is slot 0 of its field, the die and the tool laid on the depot after it keep slots 1
// and 2 whatever is thrown there later, and stakes laid on an empty counter are slots 0 and 1.
//
// Every non-const accessor bumps Revision(), which is how the server knows when to look for
// news for its client; tests may therefore change the world directly through the accessors, and
// the client sees the change once the server's events have reached it.
#include <array>
#include <compare>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "sim/game_types.h"
#include "sim/server_events.h"

namespace zarvik::sim {

using ContainerId = int32_t;  // key into the world's containers; 0 is none

// One item or stack. Non-stackable items have count 1 (the client shows their count as 0).
// A container item names its contents by `contents`.
struct Item {
  int32_t id = 0;
  int32_t count = 1;
  ContainerId contents = 0;
};

struct Container {
  int32_t item_id = 0;  // the type of the container item
  std::string title;
  int32_t capacity = 20;
  std::vector<Item> items;  // slot 0 first
  ContainerId parent = 0;   // the container this one lies in, 0 when none (inventory, map, depot)
};

struct Creature {
  uint32_t id = 0;
  std::string name;
  int32_t level = 1;  // 0 for creatures that are not players (their lines carry no level)
  Position pos;
  bool visible = true;
  Outfit outfit;
  Direction facing = Direction::kSouth;
  std::vector<Item> carried;  // a scripted player's wallet and whatever else it carries
};

struct Tile {
  std::vector<Item> fixed;  // lockers; never moved
  std::vector<Item> items;  // movable items, bottom first (the last is on top)
  bool blocked = false;     // nothing can be dropped here
  // Worth (in platinum coins) of every coin laid here and taken from here so far, so that a
  // player watching the square sees a take and a payout however quickly they follow.
  int64_t coins_in = 0;
  int64_t coins_out = 0;
};

// The squares of the stand, fixed relative to the own character's square and side.
struct StandSite {
  Position self{32000, 31000, 7};
  bool north = false;
  int32_t Row() const { return north ? self.y - 1 : self.y + 1; }
  Position Spot() const { return {self.x - 2, self.y, self.z}; }
  Position Depot() const { return {self.x, Row(), self.z}; }
  Position Counter() const { return {self.x - 1, Row(), self.z}; }
  Position NextDepot() const { return {self.x - 2, Row(), self.z}; }
  // The square on the far side of the depot from the counter, and the one beside the own
  // character on that side; the row away from the depot on that side is a way round.
  Position BesideDepot() const { return {self.x + 1, Row(), self.z}; }
  Position BesideStand() const { return {self.x + 1, self.y, self.z}; }
  Position WayRound() const { return {self.x + 1, north ? self.y + 1 : self.y - 1, self.z}; }
  int32_t LockerId() const { return north ? 3499 : 3497; }
};

// An open container window. Browse fields show a tile and have no container of their own.
struct Window {
  int32_t number = 0;  // the client's container number (0 to 15)
  ContainerId container = 0;
  std::optional<Position> field;  // set for a browse field
  uint32_t serial = 0;            // distinguishes window objects in client memory
};

// An item that went from one square to another. The own character's containers and its depot
// count as its square, a creature's belongings as the creature's: a loot goes from the counter
// to the character, a payout back, a stake from the player to the counter.
struct ItemMove {
  Position from, to;
  Item item;  // the type, and how many moved
  int64_t at_ms = 0;
};

// The last moves, oldest first, kept for onlookers (the world picture shows each as an arrow
// for a moment). Nothing in the game reads them.
class MoveJournal {
 public:
  static constexpr size_t kKept = 64;
  void Note(const ItemMove& move) {
    moves_.push_back(move);
    if (moves_.size() > kKept) moves_.pop_front();
  }
  const std::deque<ItemMove>& moves() const { return moves_; }

 private:
  std::deque<ItemMove> moves_;
};

// Equipment slots as the game numbers them.
inline constexpr int kSlotHead = 1;
inline constexpr int kSlotBackpack = 3;
inline constexpr int kEquipmentSlots = 11;  // 1 to 10 used

class World {
 public:
  World();

  // --- the own character -------------------------------------------------------------
  Creature& self();
  const Creature& self() const;
  uint32_t SelfId() const { return self_id_; }
  std::array<std::optional<Item>, kEquipmentSlots>& equipment();
  const std::array<std::optional<Item>, kEquipmentSlots>& equipment() const { return equipment_; }
  // Where the character stands after a login.
  Position login_position;
  // What the own character may carry, in hundredths of an oz (a level 120 character without a
  // knight's or paladin's bonus: 400 + 10 per level above 8), and the outfits it owns: look
  // type -> the addons it has for it.
  int64_t capacity = 152000;
  std::map<int32_t, int32_t> outfits{{128, 0}};
  // The square the depot was last opened from (its locker's square).
  std::optional<Position> locker_square;
  StandSite site;

  // --- creatures ---------------------------------------------------------------------------
  // Adds a creature (a fresh id when `id` is 0) in view of the own character.
  uint32_t AddCreature(Creature creature);
  // Adds a creature that is not in view yet (a player on its way): it holds its belongings but
  // the client does not see it until ShowCreature.
  uint32_t AddCreatureOutOfView(Creature creature);
  // The creature comes into view.
  void ShowCreature(uint32_t id);
  Creature* FindCreature(uint32_t id);
  const Creature* FindCreature(uint32_t id) const;
  Creature* FindCreatureByName(const std::string& name);
  // The creature goes out of view.
  void HideCreature(uint32_t id);
  void MoveCreature(uint32_t id, Position to);
  // The visible creature standing on the square other than `except`, or nullptr.
  const Creature* CreatureAt(Position pos, uint32_t except = 0) const;
  const std::map<uint32_t, Creature>& creatures() const { return creatures_; }
  // The ids of the creatures in view (shown and not hidden since), in the order of the ids: a
  // week's players all exist from the start, and what looks at the view looks only at these.
  const std::set<uint32_t>& InView() const { return in_view_; }
  std::map<uint32_t, Creature>& creatures();

  // --- map ------------------------------------------------------------------------------
  Tile& TileAt(Position pos);
  const Tile* FindTile(Position pos) const;
  const std::map<Position, Tile>& tiles() const { return tiles_; }
  // The items a browse field of the square shows, fixed items first.
  std::vector<Item> FieldItems(Position pos) const;

  // --- containers -----------------------------------------------------------------------
  // A new, empty container for an item of type `item_id`.
  ContainerId NewContainer(int32_t item_id, std::string title = "", int32_t capacity = 0);
  // A container item of type `item_id` with a fresh empty container inside.
  Item NewContainerItem(int32_t item_id, int32_t capacity = 0);
  Container& container(ContainerId id);
  const Container& container(ContainerId id) const;
  bool HasContainer(ContainerId id) const { return containers_.count(id) != 0; }
  // The contents shared by every locker: the own character's depot.
  ContainerId depot_locker() const { return depot_locker_; }
  // Whether `inner` is `outer` or lies, at any depth, inside it.
  bool IsWithin(ContainerId inner, ContainerId outer) const;

  // --- the own character's open containers, in opening order -----------------------------
  const std::vector<Window>& windows() const { return windows_; }
  std::vector<Window>& windows();
  // Opens the container under that number: replaces the one open under that number, or
  // appends a new one at the end of the list.
  void OpenWindow(int32_t number, ContainerId container);
  void OpenField(int32_t number, Position field);
  void CloseWindow(int32_t number);
  void CloseAllWindows();
  Window* FindWindow(int32_t number);
  // The index of the window showing the container, or -1.
  int WindowShowing(ContainerId container) const;
  // The items the window shows, slot 0 first (a browse field: its first page).
  std::vector<Item> WindowItems(const Window& window) const;
  std::string WindowTitle(const Window& window) const;

  // --- session and messages ------------------------------------------------------------
  bool logged_in = true;
  // Messages for the own client that no change of the world shows (a say in view, a server
  // message, an effect, a refusal), oldest first, until the server sends them.
  std::vector<ServerEvent> outbox;
  void Tell(ServerEvent event) { outbox.push_back(std::move(event)); }
  // How often the die has been used: a player watching the depot sees it roll.
  int64_t die_rolls = 0;
  MoveJournal journal;

  // --- accounting -----------------------------------------------------------------------
  // Every platinum coin (1) and crystal coin (100) anywhere: tiles, containers reachable from
  // the map, the equipment, the depot and the creatures' belongings.
  int64_t CoinTotal() const;
  // The stand's own money: every coin neither on the map nor carried by another creature.
  int64_t StandMoney() const;
  // How many items of the type there are anywhere (counts of stacks added up).
  int64_t ItemTotal(int32_t item_id) const;

  // Bumped by every change (and every non-const access).
  uint64_t Revision() const { return revision_; }
  // Different for every world made, so that a world built afresh is never taken for the old.
  uint64_t Instance() const { return instance_; }
  void Touch() { ++revision_; }

 private:
  void PlaceWindow(int32_t number, Window w);
  template <typename F>
  void ForEachItem(F&& visit) const;

  uint32_t self_id_ = 0x10000001;
  uint32_t next_creature_id_ = 0x10000100;
  uint32_t next_window_serial_ = 1;
  ContainerId next_container_ = 1;
  ContainerId depot_locker_ = 0;
  std::map<uint32_t, Creature> creatures_;
  std::set<uint32_t> in_view_;
  std::map<Position, Tile> tiles_;
  std::map<ContainerId, Container> containers_;
  std::array<std::optional<Item>, kEquipmentSlots> equipment_;
  std::vector<Window> windows_;
  uint64_t revision_ = 1;
  uint64_t instance_ = 0;
};

}  // namespace zarvik::sim
