// The game messages as the server sent them in a recorded session (fixtures/tfs_session.txt),
// and what the parser does with broken ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixture.h"
#include "protocol/game_parser.h"

namespace zarvik::protocol {
namespace {

using testing::RecordedMessage;

const testing::RecordedSession& Session() {
  static const testing::RecordedSession session = testing::LoadSession();
  return session;
}

std::vector<const RecordedMessage*> All(const std::string& who, uint8_t opcode) {
  std::vector<const RecordedMessage*> found;
  for (const RecordedMessage& m : Session().messages) {
    if (m.who == who && m.opcode() == opcode) found.push_back(&m);
  }
  return found;
}

ServerMessage ParseOne(const RecordedMessage& m) {
  GameParser parser(Session().items);
  parser.set_center(m.center);
  ParseResult r = parser.Parse(m.bytes);
  EXPECT_TRUE(r.ok()) << r.Describe();
  EXPECT_EQ(r.messages.size(), 1u);
  return r.messages.empty() ? ServerMessage{} : r.messages[0];
}

template <typename T>
std::vector<T> ParseAll(const std::string& who, uint8_t opcode) {
  std::vector<T> out;
  for (const RecordedMessage* m : All(who, opcode)) {
    ServerMessage parsed = ParseOne(*m);
    if (const T* t = std::get_if<T>(&parsed)) out.push_back(*t);
    else ADD_FAILURE() << "opcode " << int(opcode) << " read as another message";
  }
  return out;
}

bool TileHas(const TileDescription& tile, uint16_t client_id) {
  return std::any_of(tile.things.begin(), tile.things.end(), [&](const Thing& t) {
    return !t.is_creature && t.item.client_id == client_id;
  });
}

const TileDescription* TileAt(const std::vector<TileDescription>& tiles, Position p) {
  for (const TileDescription& t : tiles) {
    if (t.position == p) return &t;
  }
  return nullptr;
}

TEST(GameParser, EveryRecordedMessageReadsWholeAsOne) {
  ASSERT_GT(Session().messages.size(), 90u);
  for (const RecordedMessage& m : Session().messages) {
    GameParser parser(Session().items);
    parser.set_center(m.center);
    const ParseResult r = parser.Parse(m.bytes);
    EXPECT_TRUE(r.ok()) << m.who << " " << r.Describe();
    EXPECT_EQ(r.messages.size(), 1u) << m.who << " opcode " << int(m.opcode());
  }
}

// One row per kind of message the session holds: what the server told whom.
struct Row {
  const char* name;
  const char* who;
  uint8_t opcode;
  std::function<void()> check;
};

TEST(GameParser, RecordedMessagesSayWhatTheServerMeant) {
  const Position stand_at{394, 207, 7};
  const Row rows[] = {
      {"entering the world", "stand", 0x17, [] {
         const auto m = ParseAll<SelfAppearMsg>("stand", 0x17).at(0);
         EXPECT_GE(m.player_id, 0x10000000u);
         EXPECT_EQ(m.beat, 50);
       }},
      {"pending state", "stand", 0x0A, [] { ParseAll<PendingStateMsg>("stand", 0x0A).at(0); }},
      {"enter world", "stand", 0x0F, [] { ParseAll<EnterWorldMsg>("stand", 0x0F).at(0); }},
      {"the booth in view", "stand", 0x64, [&] {
         const auto m = ParseAll<MapMsg>("stand", 0x64).at(0);
         EXPECT_EQ(m.center, stand_at);
         const TileDescription* depot = TileAt(m.tiles, {394, 208, 7});
         ASSERT_TRUE(depot);
         EXPECT_TRUE(TileHas(*depot, 5792)) << "the die";
         EXPECT_TRUE(TileHas(*depot, 2949)) << "the lyre";
         const TileDescription* own = TileAt(m.tiles, stand_at);
         ASSERT_TRUE(own);
         const auto me = std::find_if(own->things.begin(), own->things.end(),
                                      [](const Thing& t) { return t.is_creature; });
         ASSERT_NE(me, own->things.end());
         EXPECT_EQ(me->creature.name, "Stand Keeper");
         EXPECT_FALSE(me->creature.known);
         // Above ground the view shows every floor from 7 up, each shifted one square.
         EXPECT_EQ(m.window.floors.size(), 8u);
         EXPECT_EQ(m.window.x, 386);
         EXPECT_EQ(m.window.y, 201);
       }},
      {"the bag in the backpack slot", "stand", 0x78, [] {
         const auto items = ParseAll<InventoryItemMsg>("stand", 0x78);
         ASSERT_FALSE(items.empty());
         EXPECT_EQ(items[0].slot, 3);
         EXPECT_EQ(items[0].item.client_id, 2853);
       }},
      {"empty slots", "stand", 0x79, [] { EXPECT_GE(ParseAll<InventoryEmptyMsg>("stand", 0x79).size(), 6u); }},
      {"stats", "stand", 0xA0, [] { EXPECT_EQ(ParseAll<StatsMsg>("stand", 0xA0).at(0).level, 120); }},
      {"skills", "stand", 0xA1, [] { EXPECT_EQ(ParseAll<SkillsMsg>("stand", 0xA1).at(0).skills.size(), 7u); }},
      {"world light", "stand", 0x82, [] { ParseAll<WorldLightMsg>("stand", 0x82).at(0); }},
      {"own light", "stand", 0x8D, [] { EXPECT_NE(ParseAll<CreatureLightMsg>("stand", 0x8D).at(0).creature_id, 0u); }},
      {"basic data", "stand", 0x9F, [] { ParseAll<BasicDataMsg>("stand", 0x9F).at(0); }},
      {"icons", "stand", 0xA2, [] { ParseAll<IconsMsg>("stand", 0xA2).at(0); }},
      {"ping", "stand", 0x1D, [] { EXPECT_GE(ParseAll<PingMsg>("stand", 0x1D).size(), 1u); }},
      {"a player appears", "stand", 0x6A, [] {
         const auto adds = ParseAll<AddThingMsg>("stand", 0x6A);
         const auto ann = std::find_if(adds.begin(), adds.end(), [](const AddThingMsg& a) {
           return a.thing.is_creature && a.thing.creature.name == "Ann";
         });
         ASSERT_NE(ann, adds.end());
         EXPECT_EQ(ann->position, (Position{392, 204, 7}));
         // And a coin laid on the counter.
         const auto coin = std::find_if(adds.begin(), adds.end(), [](const AddThingMsg& a) {
           return !a.thing.is_creature && a.thing.item.client_id == 3035;
         });
         ASSERT_NE(coin, adds.end());
         EXPECT_EQ(coin->position, (Position{393, 208, 7}));
         EXPECT_EQ(coin->thing.item.count, 1);
       }},
      {"her login effect", "stand", 0x83, [] {
         const auto effects = ParseAll<MagicEffectMsg>("stand", 0x83);
         EXPECT_TRUE(std::any_of(effects.begin(), effects.end(), [](const MagicEffectMsg& e) {
           return e.position == Position{392, 204, 7} && e.effect == 11;
         }));
       }},
      {"she walks to the spot", "stand", 0x6D, [] {
         const auto moves = ParseAll<MoveCreatureMsg>("stand", 0x6D);
         EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [](const MoveCreatureMsg& m) {
           return m.from == Position{392, 206, 7} && m.to == Position{392, 207, 7};
         }));
       }},
      {"her view follows her south", "ann", 0x67, [] {
         const auto rows = ParseAll<MapMsg>("ann", 0x67);
         ASSERT_FALSE(rows.empty());
         EXPECT_EQ(rows[0].area, MapArea::kSouth);
         EXPECT_EQ(rows[0].center, (Position{392, 205, 7}));
         EXPECT_EQ(rows[0].window.height, 1);
         EXPECT_EQ(rows[0].window.y, 205 + 7);
       }},
      {"her view follows her back north", "ann", 0x65, [] {
         const auto rows = ParseAll<MapMsg>("ann", 0x65);
         ASSERT_FALSE(rows.empty());
         EXPECT_EQ(rows[0].area, MapArea::kNorth);
         EXPECT_EQ(rows[0].window.y, rows[0].center.y - 6);
       }},
      {"what she says and yells", "stand", 0xAA, [] {
         const auto says = ParseAll<CreatureSayMsg>("stand", 0xAA);
         ASSERT_GE(says.size(), 2u);
         EXPECT_EQ(says[0].name, "Ann");
         EXPECT_EQ(says[0].level, 20);
         EXPECT_EQ(says[0].type, 1);
         EXPECT_EQ(says[0].where, SpeakWhere::kPosition);
         EXPECT_EQ(says[0].position, (Position{392, 207, 7}));
         EXPECT_EQ(says[0].text, "hi");
         EXPECT_EQ(says[1].type, 3);
         EXPECT_EQ(says[1].text, "HELLO ALL");
       }},
      {"her backpack", "ann", 0x6E, [] {
         const auto opened = ParseAll<OpenContainerMsg>("ann", 0x6E).at(0);
         EXPECT_EQ(opened.name, "backpack");
         EXPECT_EQ(opened.item.client_id, 2854);
         ASSERT_EQ(opened.items.size(), 3u);
         EXPECT_EQ(opened.items[0], (WireItem{3035, 100}));
         EXPECT_EQ(opened.items[2], (WireItem{3043, 5}));
       }},
      {"her stack after laying one", "ann", 0x71, [] {
         const auto m = ParseAll<UpdateContainerItemMsg>("ann", 0x71).at(0);
         EXPECT_EQ(m.item, (WireItem{3035, 99}));
       }},
      {"the stand's bag and the browsed counter", "stand", 0x6E, [] {
         const auto opened = ParseAll<OpenContainerMsg>("stand", 0x6E);
         ASSERT_GE(opened.size(), 2u);
         EXPECT_EQ(opened[0].name, "bag");
         EXPECT_EQ(opened[0].items.at(0), (WireItem{3043, 100}));
         EXPECT_EQ(opened[0].items.at(1).client_id, 2854);
         EXPECT_EQ(opened[1].name, "Browse Field");
         EXPECT_TRUE(std::any_of(opened[1].items.begin(), opened[1].items.end(),
                                 [](const WireItem& i) { return i == WireItem{3035, 1}; }));
       }},
      {"the coin leaves the counter", "stand", 0x6C, [] {
         const auto removes = ParseAll<RemoveThingMsg>("stand", 0x6C);
         EXPECT_TRUE(std::any_of(removes.begin(), removes.end(), [](const RemoveThingMsg& r) {
           return r.position == Position{393, 208, 7};
         }));
       }},
      {"and lands in the bag", "stand", 0x70, [] {
         EXPECT_EQ(ParseAll<AddContainerItemMsg>("stand", 0x70).at(0).item, (WireItem{3035, 1}));
       }},
      {"the browse field loses it", "stand", 0x72, [] { ParseAll<RemoveContainerItemMsg>("stand", 0x72).at(0); }},
      {"refusals", "stand", 0xB4, [] {
         const auto texts = ParseAll<TextMessageMsg>("stand", 0xB4);
         EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const TextMessageMsg& t) {
           return t.text == "You cannot use this object.";
         }));
       }},
      {"the stand turns", "ann", 0x6B, [] {
         bool turned = false;
         for (const RecordedMessage* m : All("ann", 0x6B)) {
           const ServerMessage parsed = ParseOne(*m);
           if (const auto* t = std::get_if<CreatureTurnMsg>(&parsed)) {
             turned = turned || (t->position == Position{394, 207, 7} && t->direction == 3);
           }
         }
         EXPECT_TRUE(turned);
       }},
      {"the outfit window", "stand", 0xC8, [] {
         const auto m = ParseAll<OutfitWindowMsg>("stand", 0xC8).at(0);
         EXPECT_FALSE(m.outfits.empty());
       }},
      {"the new outfit", "ann", 0x8E, [] {
         const auto m = ParseAll<CreatureOutfitMsg>("ann", 0x8E);
         EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const CreatureOutfitMsg& o) {
           return o.outfit.look_type == 128 && o.outfit.head == 10 && o.outfit.feet == 40;
         }));
       }},
      {"a container closes", "stand", 0x6F, [] { ParseAll<CloseContainerMsg>("stand", 0x6F).at(0); }},
      {"the channels", "stand", 0xAB, [] {
         EXPECT_FALSE(ParseAll<ChannelListMsg>("stand", 0xAB).at(0).channels.empty());
       }},
      {"a channel opens", "stand", 0xAC, [] { EXPECT_EQ(ParseAll<ChannelMsg>("stand", 0xAC).at(0).id, 7); }},
      {"a blocked step", "ann", 0xB5, [] { ParseAll<CancelWalkMsg>("ann", 0xB5).at(0); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_FALSE(All(row.who, row.opcode).empty()) << "not in the recording";
    row.check();
  }
}

// --- broken input ----------------------------------------------------------------------------

ParseResult ParseBytes(std::vector<uint8_t> bytes) {
  GameParser parser(Session().items);
  parser.set_center({394, 207, 7});
  return parser.Parse(bytes);
}

TEST(GameParser, BrokenMessagesStopTheParseWithTheirPlace) {
  const std::vector<uint8_t> ping{0x1D};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    uint8_t opcode;
    size_t offset;
    size_t kept;  // messages before it
  } cases[] = {
      {"unknown opcode", {0x1D, 0x01}, 0x01, 1, 1},
      {"truncated", {0x1D, 0x1D, 0x6F}, 0x6F, 2, 2},
      {"unknown item", {0x78, 0x03, 0x39, 0x30, 0xFF}, 0x78, 0, 0},
      {"creature without its name", {0x6A, 0x88, 0x01, 0xCF, 0x00, 0x07, 0x01, 0x61, 0x00}, 0x6A, 0, 0},
      {"unknown speech type", {0xAA, 1, 0, 0, 0, 0, 0, 0, 0, 99, 0, 0}, 0xAA, 0, 0},
      {"a say without its text", {0xAA, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0x88, 0x01, 0xCF, 0x00, 7, 5, 0}, 0xAA, 0, 0},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseBytes(c.bytes);
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.opcode, c.opcode) << c.name;
    EXPECT_EQ(r.offset, c.offset) << c.name;
    EXPECT_EQ(r.messages.size(), c.kept) << c.name;
    EXPECT_NE(r.Describe().find("opcode 0x"), std::string::npos);
  }
}

TEST(GameParser, RecordedMessagesCutShortAreNeverRead) {
  // Every prefix of every recorded message: either a failure, or fewer bytes than a whole
  // message would have needed are impossible, so a prefix never reads as the full message.
  for (const RecordedMessage& m : Session().messages) {
    for (size_t cut = 1; cut < m.bytes.size(); ++cut) {
      GameParser parser(Session().items);
      parser.set_center(m.center);
      const ParseResult r = parser.Parse(std::span(m.bytes).first(cut));
      ASSERT_FALSE(r.ok()) << "opcode " << int(m.opcode()) << " cut at " << cut;
    }
  }
}

TEST(GameParser, TooManyThingsOnASquare) {
  // 0x69: a square with its effects word and eleven coins.
  std::vector<uint8_t> bytes{0x69, 0x88, 0x01, 0xCF, 0x00, 0x07, 0x00, 0x00};
  for (int i = 0; i < 11; ++i) bytes.insert(bytes.end(), {0xDB, 0x0B, 0xFF, 0x01});
  bytes.insert(bytes.end(), {0x00, 0xFF});
  const ParseResult r = ParseBytes(bytes);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("ten"), std::string::npos);
}

TEST(GameParser, MapThatSkipsPastItsSquares) {
  // A south row (18 squares on each of 8 floors) whose only marker skips 255 squares, more than
  // the 144 it covers.
  const ParseResult r = ParseBytes({0x67, 0xFF, 0xFF});
  EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace zarvik::protocol
