#pragma once
// What the game server tells the client: one plain value per server-to-client message of the
// 10.98 protocol that the client's memory, chat or title depends on. The client state
// (sim/client_state.h) changes only through these; a server link (sim/server_link.h) hands them
// over in the order the server sent them.
//
// Each type is named after the server routine that sends the message (The Forgotten Server's
// ProtocolGame::send...) and notes the message's opcode. Fields carry what the message carries,
// already decoded; nothing here says how the server decided to send it.
//
// Conventions:
// - `cid` is the client's container number (0 to 15), as the server numbers its open
//   containers for this player.
// - Container slots count from 0 in the window's item list (slot 0 the first item shown).
// - Tile stack positions count only the items of the square as the client stacks them: the top
//   item first, down to the bottom item (a locker last). The ground and the creatures on the
//   square are not counted; a protocol reader takes them off the server's stack position first.
// - Item counts are the stack's count for stackable items and 1 for any other item.
//
// Adding a message: add a struct here with the routine's name and opcode in its comment, add it
// to ServerEvent, then handle it in ClientState::Apply (the compiler points there).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sim/game_types.h"

namespace zarvik::sim::event {

// An item as a message describes it: its client id and its count.
struct ItemView {
  int32_t id = 0;
  int32_t count = 1;
  bool operator==(const ItemView&) const = default;
};

// --- session ------------------------------------------------------------------------------

// 0x17 (sendAddCreature for the player itself on login): the character is in the game with
// this creature id. `name` is the character chosen on the character list, which is where the
// client takes it from; the title becomes "Tibia - <name>". Creatures in view follow as
// AddCreature, the own character among them.
struct LoginSuccess {
  uint32_t player_id = 0;
  std::string name;
};

// 0x14 (disconnectClient), or the connection closing without a word: the client leaves the
// game (title "Tibia", battle list and containers gone) and shows `message`, if any, on the
// login screen. Also the answer to a refused login ("Gameworld is starting up...").
struct Disconnect {
  std::string message;
};

// 0x1D (sendPing): the server asks whether the client is still there.
struct Ping {};

// --- containers -----------------------------------------------------------------------------

// 0x6E (sendContainer): container `cid` shows this container, replacing whatever that number
// showed; `items` is its first page, slot 0 first.
struct OpenContainer {
  uint8_t cid = 0;
  ItemView container_item;  // the container's own item (a browse field: none, id 0)
  std::string name;         // the window's title
  int32_t capacity = 0;
  bool has_parent = false;   // whether "up" leads somewhere
  bool browse_field = false;
  std::vector<ItemView> items;
};

// 0x6F (sendCloseContainer).
struct CloseContainer {
  uint8_t cid = 0;
};

// 0x70 (sendAddContainerItem): a new item at `slot`; the items from there on move one down.
struct AddContainerItem {
  uint8_t cid = 0;
  uint16_t slot = 0;
  ItemView item;
};

// 0x71 (sendUpdateContainerItem): the item at `slot` is now this one (a stack's new count).
struct UpdateContainerItem {
  uint8_t cid = 0;
  uint16_t slot = 0;
  ItemView item;
};

// 0x72 (sendRemoveContainerItem): the item at `slot` is gone and the items after it move up;
// `last_item` is the item that a paged container now shows at the end of its page.
struct RemoveContainerItem {
  uint8_t cid = 0;
  uint16_t slot = 0;
  std::optional<ItemView> last_item;
};

// --- creatures ------------------------------------------------------------------------------

// 0x6A with a creature, or a creature in a map description (sendAddCreature, sendMapDescription):
// a creature comes into view.
struct AddCreature {
  uint32_t id = 0;
  std::string name;
  Position pos;
  Outfit outfit;
  Direction facing = Direction::kSouth;
};

// 0x6D (sendMoveCreature): a creature in view steps or is pushed to `to`.
struct MoveCreature {
  uint32_t id = 0;
  Position from, to;
};

// 0x6B with a creature (sendCreatureTurn).
struct CreatureTurn {
  uint32_t id = 0;
  Direction facing = Direction::kSouth;
};

// 0x8E (sendCreatureOutfit).
struct CreatureOutfit {
  uint32_t id = 0;
  Outfit outfit;
};

// 0x6C with a creature (sendRemoveTileThing, or a creature leaving view in sendMoveCreature):
// the creature is out of view. The client keeps its battle-list entry, marked not visible.
struct RemoveCreature {
  uint32_t id = 0;
  Position pos;
};

// --- the map --------------------------------------------------------------------------------

// 0x6A with an item (sendAddTileItem).
struct AddTileItem {
  Position pos;
  uint8_t stack_position = 0;
  ItemView item;
};

// 0x6B with an item (sendUpdateTileItem).
struct UpdateTileItem {
  Position pos;
  uint8_t stack_position = 0;
  ItemView item;
};

// 0x6C with an item (sendRemoveTileThing).
struct RemoveTileItem {
  Position pos;
  uint8_t stack_position = 0;
};

// 0x83 (sendMagicEffect).
struct MagicEffect {
  Position pos;
  int32_t effect = 0;  // the effect's number (11 the teleport effect)
};

// --- chat and messages ----------------------------------------------------------------------

// Speech types as the server sends them.
inline constexpr uint8_t kSpeakSay = 1;
inline constexpr uint8_t kSpeakWhisper = 2;
inline constexpr uint8_t kSpeakYell = 3;
inline constexpr uint8_t kSpeakMonsterSay = 36;

// 0xAA (sendCreatureSay): a creature in view says something. The client makes its last chat
// line of it: "HH:MM Name [level]: text" at its own clock; without a level (0: not a player)
// "HH:MM Name: text"; a yell "... yells: TEXT", a whisper "... whispers: text".
struct CreatureSay {
  std::string name;
  int32_t level = 0;
  uint8_t type = kSpeakSay;
  Position pos;
  std::string text;
};

// 0xB4 (sendTextMessage): a server message in the status or console area.
struct TextMessage {
  uint8_t type = 0;  // the message class (status small, info, event ...)
  std::string text;
};

// 0xB4 with the small status class (sendCancelMessage): why an action was refused, such as
// "Sorry, not possible."
struct CancelMessage {
  std::string text;
};

// 0xA0 (sendStats): the character's figures.
struct Stats {
  int32_t health = 0, max_health = 0;
  int64_t free_capacity = 0;  // hundredths of an oz
  int32_t level = 0;
};

}  // namespace zarvik::sim::event

namespace zarvik::sim {

using ServerEvent =
    std::variant<event::LoginSuccess, event::Disconnect, event::Ping, event::OpenContainer,
                 event::CloseContainer, event::AddContainerItem, event::UpdateContainerItem,
                 event::RemoveContainerItem, event::AddCreature, event::MoveCreature,
                 event::CreatureTurn, event::CreatureOutfit, event::RemoveCreature,
                 event::AddTileItem, event::UpdateTileItem, event::RemoveTileItem,
                 event::MagicEffect, event::CreatureSay, event::TextMessage,
                 event::CancelMessage, event::Stats>;

// An event as the client got it: when it arrived (the link's clock) and what it was.
struct ReceivedEvent {
  int64_t at_ms = 0;
  ServerEvent event;
};

// A short name of the event's kind ("OpenContainer"), for traces and test messages.
const char* EventName(const ServerEvent& event);

}  // namespace zarvik::sim
