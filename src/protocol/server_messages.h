#pragma once
// Every message the 10.98 game server sends, as typed values. Field names follow what the
// client makes of them; values the client ignores are kept where they are cheap to keep, so that
// a message can be checked whole.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "protocol/wire.h"

namespace zarvik::protocol {

// --- things on the map and in containers ------------------------------------------------------

struct WireItem {
  uint16_t client_id = 0;
  uint8_t count = 0;    // the count of a stackable, the fluid of a splash or fluid container, else 0
  bool operator==(const WireItem&) const = default;
};

struct Outfit {
  uint16_t look_type = 0;
  uint8_t head = 0, body = 0, legs = 0, feet = 0, addons = 0;
  uint16_t look_item = 0;  // the item a creature looks like when look_type is 0
  uint16_t mount = 0;
  bool operator==(const Outfit&) const = default;
};

// A creature as a tile description carries it: in full the first time this connection sees it,
// by id after that.
struct WireCreature {
  bool known = false;
  uint32_t remove_id = 0;  // a creature the client may forget to make room (unknown form only)
  uint32_t id = 0;
  uint8_t type = 0;        // 0 player, 1 monster, 2 npc (unknown form only)
  std::string name;        // unknown form only
  uint8_t health_percent = 0;
  uint8_t direction = 0;
  Outfit outfit;
  uint8_t light_level = 0, light_color = 0;
  uint16_t speed = 0;
  uint8_t skull = 0, shield = 0;
  uint8_t guild_emblem = 0;  // unknown form only
  uint8_t creature_type = 0, speech_bubble = 0, mark = 0;
  uint16_t helpers = 0;
  bool unpassable = false;
};

struct Thing {
  bool is_creature = false;
  WireItem item;
  WireCreature creature;
};

struct TileDescription {
  Position position;
  std::vector<Thing> things;  // bottom of the stack first, as the server lists them
};

// --- login and connection ----------------------------------------------------------------------

struct ChallengeMsg { uint32_t timestamp = 0; uint8_t random = 0; };                      // 0x1F
struct DisconnectMsg { std::string text; };                                               // 0x14
struct WaitingListMsg { std::string text; uint8_t retry_seconds = 0; };                   // 0x16
struct SelfAppearMsg {                                                                    // 0x17
  uint32_t player_id = 0;
  uint16_t beat = 0;
  uint8_t can_report_bugs = 0;
};
struct PendingStateMsg {};                                                                // 0x0A
struct EnterWorldMsg {};                                                                  // 0x0F
struct PingMsg {};                                                                        // 0x1D
struct PingBackMsg {};                                                                    // 0x1E
struct DeathWindowMsg { uint8_t unfair_fight_reduction = 0; };                            // 0x28
struct ExtendedOpcodeMsg { uint8_t opcode = 0; std::string buffer; };                     // 0x32

// --- the map -----------------------------------------------------------------------------------

enum class MapArea : uint8_t { kFull, kNorth, kEast, kSouth, kWest, kFloorUp, kFloorDown };
// 0x64 (full view, with the centre), 0x65 to 0x68 (one row or column), 0xBE/0xBF (the floors
// that come into view on a floor change). Tiles the server left out are not listed.
// The squares a map message covers: on each floor (z, with its offset: upper floors lie one
// square to the south-east per floor), width by height squares from (x + offset, y + offset).
struct MapWindow {
  uint16_t x = 0, y = 0;
  uint8_t width = 0, height = 0;
  std::vector<std::pair<uint8_t, int8_t>> floors;
};
struct MapMsg {
  MapArea area = MapArea::kFull;
  Position center;  // the client's centre after the message
  MapWindow window;
  std::vector<TileDescription> tiles;
};
struct UpdateTileMsg { Position position; bool cleared = false; TileDescription tile; };  // 0x69
struct AddThingMsg { Position position; uint8_t stackpos = 0; Thing thing; };              // 0x6A
struct UpdateItemMsg { Position position; uint8_t stackpos = 0; WireItem item; };          // 0x6B
struct CreatureTurnMsg {                                                                   // 0x6B
  Position position;
  uint8_t stackpos = 0;
  uint32_t creature_id = 0;
  uint8_t direction = 0;
  bool unpassable = false;
};
struct RemoveThingMsg { Position position; uint8_t stackpos = 0; };                        // 0x6C
struct MoveCreatureMsg { Position from; uint8_t stackpos = 0; Position to; };              // 0x6D

// --- containers and inventory --------------------------------------------------------------

struct OpenContainerMsg {                                                                  // 0x6E
  uint8_t container = 0;
  WireItem item;
  std::string name;
  uint8_t capacity = 0;
  bool has_parent = false;
  bool drag_and_drop = false;
  bool pagination = false;
  uint16_t size = 0;
  uint16_t first_index = 0;
  std::vector<WireItem> items;
};
struct CloseContainerMsg { uint8_t container = 0; };                                       // 0x6F
struct AddContainerItemMsg { uint8_t container = 0; uint16_t slot = 0; WireItem item; };   // 0x70
struct UpdateContainerItemMsg { uint8_t container = 0; uint16_t slot = 0; WireItem item; };  // 0x71
struct RemoveContainerItemMsg {                                                            // 0x72
  uint8_t container = 0;
  uint16_t slot = 0;
  bool has_last_item = false;  // the item that moves up into view from the next page
  WireItem last_item;
};
struct InventoryItemMsg { uint8_t slot = 0; WireItem item; };                              // 0x78
struct InventoryEmptyMsg { uint8_t slot = 0; };                                            // 0x79

// --- shops, trade and market ---------------------------------------------------------------

struct ShopItem {
  uint16_t client_id = 0;
  uint8_t sub_type = 0;
  std::string name;
  uint32_t weight = 0, buy_price = 0, sell_price = 0;
};
struct ShopMsg { std::string npc_name; std::vector<ShopItem> items; };                    // 0x7A
struct SaleItem { uint16_t client_id = 0; uint8_t count = 0; };
struct SaleListMsg { uint64_t money = 0; std::vector<SaleItem> items; };                  // 0x7B
struct CloseShopMsg {};                                                                   // 0x7C
struct TradeItemsMsg { bool own = true; std::string trader; std::vector<WireItem> items; };  // 0x7D/0x7E
struct CloseTradeMsg {};                                                                  // 0x7F
struct MarketEnterMsg {                                                                   // 0xF6
  uint64_t balance = 0;
  uint8_t offer_count = 0;
  std::vector<std::pair<uint16_t, uint16_t>> depot_items;  // ware id, count
};
struct MarketLeaveMsg {};                                                                 // 0xF7
struct MarketStatistics { uint32_t transactions = 0, total = 0, highest = 0, lowest = 0; };
struct MarketDetailMsg {                                                                  // 0xF8
  uint16_t client_id = 0;
  std::vector<std::string> descriptions;  // the fifteen detail lines, empty where not known
  bool has_purchases = false, has_sales = false;
  MarketStatistics purchases, sales;
};
struct MarketOffer {
  uint32_t timestamp = 0;
  uint16_t counter = 0;
  uint16_t client_id = 0;  // own offers and history only
  uint16_t amount = 0;
  uint32_t price = 0;
  std::string player;      // an item's offers only
  uint8_t state = 0;       // history only
};
enum class MarketBrowseKind : uint8_t { kItem, kOwnOffers, kOwnHistory };
struct MarketBrowseMsg {                                                                  // 0xF9
  MarketBrowseKind kind = MarketBrowseKind::kItem;
  uint16_t client_id = 0;  // kItem
  std::vector<MarketOffer> buy, sell;
};

// --- creatures -----------------------------------------------------------------------------

struct WorldLightMsg { uint8_t level = 0, color = 0; };                                   // 0x82
struct MagicEffectMsg { Position position; uint8_t effect = 0; };                         // 0x83
struct DistanceShotMsg { Position from, to; uint8_t effect = 0; };                        // 0x85
struct CreatureHealthMsg { uint32_t creature_id = 0; uint8_t percent = 0; };              // 0x8C
struct CreatureLightMsg { uint32_t creature_id = 0; uint8_t level = 0, color = 0; };      // 0x8D
struct CreatureOutfitMsg { uint32_t creature_id = 0; Outfit outfit; };                    // 0x8E
struct CreatureSpeedMsg { uint32_t creature_id = 0; uint16_t base = 0, speed = 0; };      // 0x8F
struct CreatureSkullMsg { uint32_t creature_id = 0; uint8_t skull = 0; };                 // 0x90
struct CreatureShieldMsg { uint32_t creature_id = 0; uint8_t shield = 0; };               // 0x91
struct CreatureUnpassableMsg { uint32_t creature_id = 0; bool unpassable = false; };      // 0x92
struct CreatureSquareMsg { uint32_t creature_id = 0; uint8_t color = 0; };                // 0x93
struct CreatureHelpersMsg { uint32_t creature_id = 0; uint16_t helpers = 0; };            // 0x94
struct CreatureTypeMsg { uint32_t creature_id = 0; uint8_t type = 0; };                   // 0x95

// --- windows -------------------------------------------------------------------------------

struct TextWindowMsg {                                                                    // 0x96
  uint32_t window_id = 0;
  WireItem item;
  uint16_t max_length = 0;
  std::string text, writer, date;
};
struct HouseWindowMsg { uint32_t window_id = 0; std::string text; };                      // 0x97
struct OutfitChoice { uint16_t look_type = 0; std::string name; uint8_t addons = 0; };
struct MountChoice { uint16_t client_id = 0; std::string name; };
struct OutfitWindowMsg {                                                                  // 0xC8
  Outfit current;
  std::vector<OutfitChoice> outfits;
  std::vector<MountChoice> mounts;
};
struct ModalButton { std::string text; uint8_t id = 0; };
struct ModalWindowMsg {                                                                   // 0xFA
  uint32_t window_id = 0;
  std::string title, message;
  std::vector<ModalButton> buttons, choices;
  uint8_t escape_button = 0, enter_button = 0;
  bool priority = false;
};
struct TutorialMsg { uint8_t tutorial = 0; };                                             // 0xDC
struct MarkerMsg { Position position; uint8_t mark = 0; std::string description; };       // 0xDD
struct QuestLogMsg {                                                                      // 0xF0
  struct Quest { uint16_t id = 0; std::string name; bool completed = false; };
  std::vector<Quest> quests;
};
struct QuestLineMsg {                                                                     // 0xF1
  uint16_t quest_id = 0;
  std::vector<std::pair<std::string, std::string>> missions;  // name, description
};

// --- the own character ---------------------------------------------------------------------

struct BasicDataMsg {                                                                     // 0x9F
  bool premium = false;
  uint32_t premium_until = 0;
  uint8_t vocation = 0;
  std::vector<uint8_t> spells;
};
struct StatsMsg {                                                                         // 0xA0
  uint16_t health = 0, max_health = 0;
  uint32_t free_capacity = 0, capacity = 0;
  uint64_t experience = 0;
  uint16_t level = 0;
  uint8_t level_percent = 0;
  uint16_t mana = 0, max_mana = 0;
  uint8_t magic_level = 0, base_magic_level = 0, magic_level_percent = 0, soul = 0;
  uint16_t stamina_minutes = 0, base_speed = 0;
};
struct SkillsMsg {                                                                        // 0xA1
  struct Skill { uint16_t level = 0, base = 0; uint8_t percent = 0; };
  std::vector<Skill> skills;  // fist, club, sword, axe, distance, shielding, fishing
};
struct IconsMsg { uint16_t icons = 0; };                                                  // 0xA2
struct CancelTargetMsg { uint32_t sequence = 0; };                                        // 0xA3
struct SpellCooldownMsg { uint8_t spell = 0; uint32_t ms = 0; };                          // 0xA4
struct SpellGroupCooldownMsg { uint8_t group = 0; uint32_t ms = 0; };                     // 0xA5
struct FightModesMsg { uint8_t fight = 0, chase = 0, secure = 0, pvp = 0; };              // 0xA7
struct CancelWalkMsg { uint8_t direction = 0; };                                          // 0xB5
struct VipMsg {                                                                           // 0xD2
  uint32_t guid = 0;
  std::string name, description;
  uint32_t icon = 0;
  bool notify = false;
  uint8_t status = 0;
};
struct VipStatusMsg { uint32_t guid = 0; uint8_t status = 0; };                           // 0xD3

// --- chat ----------------------------------------------------------------------------------

enum class SpeakWhere : uint8_t { kPosition, kChannel, kPrivate };
// 0xAA: what a creature said, in view (position), in a channel, or to the own character.
struct CreatureSayMsg {
  uint32_t statement = 0;
  std::string name;  // empty for a channel's own lines
  uint16_t level = 0;  // 0 for creatures without one
  uint8_t type = 0;
  SpeakWhere where = SpeakWhere::kPosition;
  Position position;     // kPosition
  uint16_t channel = 0;  // kChannel
  std::string text;
};
struct ChannelListMsg { std::vector<std::pair<uint16_t, std::string>> channels; };         // 0xAB
struct ChannelMsg {                                                                       // 0xAC/0xB2
  bool own_private = false;  // 0xB2: a private channel the character made
  uint16_t id = 0;
  std::string name;
  std::vector<std::string> users, invited;
};
struct OpenPrivateMsg { std::string receiver; };                                          // 0xAD
struct ClosePrivateMsg { uint16_t channel = 0; };                                         // 0xB3
struct TextMessageMsg {                                                                   // 0xB4
  uint8_t type = 0;
  Position position;                 // damage, heal and experience messages
  uint32_t primary = 0, secondary = 0;
  uint8_t primary_color = 0, secondary_color = 0;
  std::string text;
};
struct ChannelEventMsg { uint16_t channel = 0; std::string player; uint8_t event = 0; };   // 0xF3

using ServerMessage = std::variant<
    ChallengeMsg, DisconnectMsg, WaitingListMsg, SelfAppearMsg, PendingStateMsg, EnterWorldMsg,
    PingMsg, PingBackMsg, DeathWindowMsg, ExtendedOpcodeMsg, MapMsg, UpdateTileMsg, AddThingMsg,
    UpdateItemMsg, CreatureTurnMsg, RemoveThingMsg, MoveCreatureMsg, OpenContainerMsg,
    CloseContainerMsg, AddContainerItemMsg, UpdateContainerItemMsg, RemoveContainerItemMsg,
    InventoryItemMsg, InventoryEmptyMsg, ShopMsg, SaleListMsg, CloseShopMsg, TradeItemsMsg,
    CloseTradeMsg, MarketEnterMsg, MarketLeaveMsg, MarketDetailMsg, MarketBrowseMsg,
    WorldLightMsg, MagicEffectMsg, DistanceShotMsg, CreatureHealthMsg, CreatureLightMsg,
    CreatureOutfitMsg, CreatureSpeedMsg, CreatureSkullMsg, CreatureShieldMsg,
    CreatureUnpassableMsg, CreatureSquareMsg, CreatureHelpersMsg, CreatureTypeMsg, TextWindowMsg,
    HouseWindowMsg, OutfitWindowMsg, ModalWindowMsg, TutorialMsg, MarkerMsg, QuestLogMsg,
    QuestLineMsg, BasicDataMsg, StatsMsg, SkillsMsg, IconsMsg, CancelTargetMsg, SpellCooldownMsg,
    SpellGroupCooldownMsg, FightModesMsg, CancelWalkMsg, VipMsg, VipStatusMsg, CreatureSayMsg,
    ChannelListMsg, ChannelMsg, OpenPrivateMsg, ClosePrivateMsg, TextMessageMsg,
    ChannelEventMsg>;

}  // namespace zarvik::protocol
