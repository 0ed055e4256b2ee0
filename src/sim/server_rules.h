#pragma once
// The simulated server's rules in one place: its figures (action delay, task expiry, yell
// exhaustion, mutes, browse-field page, weights), finding the item a message names, reach,
// auto-stacking, capacity, outfits, and the pace the server keeps for the own character. Each
// rule follows an open-source 10.x server; docs/scenario.md lists them.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/random.h"
#include "sim/byte_reader.h"
#include "sim/world.h"

namespace zarvik::sim {

namespace rules {
// A use holds the character's next action back this long (the server's "timeBetweenActions").
inline constexpr int64_t kActionDelayMs = 200;
// A postponed action waits at least this long (the server scheduler's smallest delay).
inline constexpr int64_t kMinPostponeMs = 50;
// Move and use tasks older than this when the server gets to them are dropped.
inline constexpr int64_t kTaskExpiryMs = 2000;
// A yell exhausts the character for this long; a level 1 character may not yell.
inline constexpr int64_t kYellExhaustMs = 30000;
// Says in a row the server takes before it mutes (its "maxMessageBuffer"); one is forgiven
// every kMessageBufferDecayMs (the player's think interval of 1 s against a 1.5 s threshold).
inline constexpr int32_t kMaxMessageBuffer = 4;
inline constexpr int64_t kMessageBufferDecayMs = 2000;
// The n-th mute of a character lasts 5 n^2 seconds.
inline constexpr int64_t MuteMs(int32_t nth) { return 5000LL * nth * nth; }
// A browse field is a container of this many slots: the client shows its first page only.
inline constexpr int32_t kBrowseFieldPage = 30;
}  // namespace rules

// What the server keeps about the own character's pace between messages.
struct Pace {
  int64_t next_action_ms = 0;  // a move or use before this is postponed
  int64_t yell_exhausted_until_ms = 0;
  int64_t muted_until_ms = 0;
  int32_t mutes = 0;           // how often the character has been muted so far
  int32_t message_buffer = 0;  // says not yet forgiven
  int64_t buffer_checked_ms = 0;
};

// Speech pace: whether the say may go out now. Counts it against the message buffer (muting
// when it overflows) and, for a yell, checks level and exhaustion. On refusal `why` holds the
// server's answer.
bool SpeechAllowed(Pace& pace, int64_t now_ms, bool yell, int32_t level, std::string& why);

// Where an item lies: one element of a list of items, plus what that list belongs to.
struct ItemPlace {
  std::vector<Item>* list = nullptr;
  size_t index = 0;
  ContainerId container = 0;     // the container whose list it is; 0 for a tile
  std::optional<Position> tile;  // set when the list is a tile's
  bool fixed = false;            // a locker: it never moves
  Item& item() const { return (*list)[index]; }
};

// The item in a container window's slot, checked against the id the message names. On failure
// `why` says what was wrong.
std::optional<ItemPlace> SlotItem(World& world, const WirePosition& pos, uint16_t item_id,
                                  std::string& why);

// Whether the own character can reach the square with its hands (next to it, same floor).
bool InReach(const World& world, Position pos);
// Whether the own character can throw onto the square (in view, same floor).
bool InThrowRange(const World& world, Position pos);

// Items that enter a container go to slot 0; false when it is full.
bool HasRoom(const World& world, ContainerId container);

// Auto-stacking: where a stackable item of `item_id` entering `container` from outside it
// merges: the first stack of the item that is not full, before the slot the move names is
// looked at; none: the slot decides.
std::optional<size_t> AutoStackSlot(const World& world, ContainerId container, int32_t item_id);

// Capacity: the weight (in hundredths of an oz) of an item with what it holds, and whether the
// own character can take on `weight` more. Containers worn or inside worn ones are carried.
int64_t ItemWeight(const World& world, const Item& item);
bool IsCarried(const World& world, ContainerId container);
bool CanCarry(const World& world, int64_t weight);

// The square a container that lies in no container is on: the own square for one worn, the
// square its locker was opened from for the depot, the square it lies on for one on the map.
std::optional<Position> ContainerSquare(const World& world, ContainerId container);
// Once the character has moved, the server closes every window of a container more than one
// square away: browse fields, and the depot with the depot chest.
void CloseWindowsOutOfReach(World& world);

// A map use: the square's top item whatever stack position the message sends (the newest item,
// else the locker, else the ground, which has no use here), checked against the item id.
std::optional<ItemPlace> UseItemAt(World& world, Position pos, uint16_t item_id, std::string& why);

// The die's script: its user says "<name> rolled a <n>." as a monster say to every player
// within this many squares of the die (same floor). A roll equal to the face shown changes no
// item, so then the line is the only sign of it.
inline constexpr int32_t kRollLineRange = 3;
std::string RollLine(const std::string& user, int32_t face);
bool HearsRollLine(Position listener, Position die);
// A new face from 1 to 6 on the die, as its item id changes: the next rigged face if any, else
// drawn from `rng`.
int32_t RollDie(Item& die, Rng& rng, std::deque<int32_t>* rigged);

// Outfits: the character may wear the look type with those addons when it owns the look type
// and every addon asked for.
bool CanWear(const World& world, int32_t look_type, int32_t addons);

std::string Describe(const Item& item);
std::string PositionText(Position pos);

}  // namespace zarvik::sim
