// The simulated server's rules against the 10.x server's behaviour, one table per rule: each row
// sets a stand up, sends what a client would send, and expects what that server does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sim/items.h"
#include "sim/server_rules.h"
#include "sim_fixture.h"

namespace zarvik::sim::testing {
namespace {

using Slot = SimReader::Slot;
constexpr int kCrystal = item::kCrystalCoin;
constexpr auto kOk = MessageOutcome::kApplied;
constexpr auto kNo = MessageOutcome::kRefused;

// A stand on a virtual clock; the stand options and the client options are each row's own.
struct Rig {
  explicit Rig(StandOptions stand = {}, ClientOptions options = {})
      : sim(clock, 3, {}, options), reader(sim, sim.process(), sim.layout(), sim.ModuleDelta()) {
    BuildStand(sim.world(), stand);
  }
  MessageOutcome Send(const std::vector<uint8_t>& bytes) { return SendAsCaller(sim, bytes); }
  std::string Note() { return sim.messages().back().note; }
  World& world() { return sim.world(); }
  int32_t Number(int index) { return reader.ReadContainer(index).number; }
  void LayOnCounter(int32_t id, int32_t count) {
    world().TileAt(world().site.Counter()).items.push_back(Item{id, count, 0});
  }

  model::VirtualClock clock;
  SimClient sim;
  SimReader reader;
};

std::vector<uint8_t> Move(int32_t container, int32_t id, int32_t slot, int32_t count,
                          int32_t to_container, int32_t to_slot) {
  return Bytes({0x78, 0xFF, 0xFF, 0x40 + container, 0, slot, id & 0xFF, id >> 8, slot, 0xFF, 0xFF,
                0x40 + to_container, 0, to_slot, count});
}
std::vector<uint8_t> Drop(int32_t container, int32_t id, int32_t slot, int32_t count, Position to) {
  return Bytes({0x78, 0xFF, 0xFF, 0x40 + container, 0, slot, id & 0xFF, id >> 8, slot, to.x & 0xFF,
                to.x >> 8, to.y & 0xFF, to.y >> 8, to.z, count});
}
std::vector<uint8_t> Use(int32_t container, int32_t id, int32_t slot) {
  return Bytes({0x82, 0xFF, 0xFF, 0x40 + container, 0, slot, id & 0xFF, id >> 8, slot, 0});
}
std::vector<uint8_t> UseOnMap(Position p, int32_t id, int32_t stack_position) {
  return Bytes({0x82, p.x & 0xFF, p.x >> 8, p.y & 0xFF, p.y >> 8, p.z, id & 0xFF, id >> 8,
                stack_position, 0});
}
std::vector<uint8_t> Say(uint8_t type, const std::string& text) {
  std::vector<uint8_t> b(4 + text.size());
  b[0] = 0x96;
  b[1] = type;
  b[2] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), b.begin() + 4);
  return b;
}
std::vector<uint8_t> Outfit(int32_t look, int32_t colour, int32_t addons, int32_t mount) {
  return Bytes({0xD3, look & 0xFF, look >> 8, colour, colour, colour, colour, addons, mount & 0xFF,
                mount >> 8});
}

StandOptions Crystal(int32_t crystal) {
  StandOptions o;
  o.crystal = crystal;
  return o;
}

// --- 1. auto-stacking -------------------------------------------------------------------------

struct StackCase {
  const char* name;
  int32_t crystal_in_main;  // stacks of 100 from slot 0, the rest last
  int32_t on_counter;       // a crystal stack laid on the counter, moved whole
  int32_t named_slot;       // the slot of container 0 the move names
  std::vector<Slot> main_after;
};

class AutoStacking : public ::testing::TestWithParam<StackCase> {};

TEST_P(AutoStacking, ALootJoinsTheFirstStackThatIsNotFull) {
  const StackCase& c = GetParam();
  Rig r(Crystal(c.crystal_in_main));
  r.LayOnCounter(kCrystal, c.on_counter);
  ASSERT_EQ(r.Send(Move(r.Number(2), kCrystal, 0, c.on_counter, 0, c.named_slot)),
            MessageOutcome::kApplied)
      << r.Note();
  std::vector<Slot> main = r.reader.ReadContainer(0).slots;
  main.resize(c.main_after.size());
  EXPECT_EQ(main, c.main_after);
}

INSTANTIATE_TEST_SUITE_P(
    Server, AutoStacking,
    ::testing::Values(
        // The 10.98 server (container.cpp, queryDestination): a stackable item whose parent is
        // not the container joins the first stack of it under 100 before the named slot is
        // looked at. 30 crystal in slot 0, the backpack in slot 1: 20 more make one stack of 50
        // whatever slot the move names, the backpack's included.
        StackCase{"NamedTheBackpackJoinsTheFirstStackInstead", 30, 20, 1,
                  {{kCrystal, 50}, {2854, 0}}},
        StackCase{"NamedAnEmptySlot", 30, 20, 7, {{kCrystal, 50}, {2854, 0}}},
        // No stack with room: the named container item takes them.
        StackCase{"NamedTheBackpackWithNoStackToJoin", 100, 20, 1, {{kCrystal, 100}, {2854, 0}}},
        // 100 and 30: the full stack is passed over for the one that has room.
        StackCase{"NamedAFullStack", 130, 20, 0, {{kCrystal, 100}, {2854, 0}, {kCrystal, 50}}},
        // The stack that overflows: 80 join, the rest is a new stack at slot 0.
        StackCase{"Overflowing", 30, 90, 5, {{kCrystal, 20}, {kCrystal, 100}, {2854, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoStacking, InsideTheSameContainerTheTargetSlotDecides) {
  Rig r(Crystal(130));  // slots: 100 crystal, backpack, 30 crystal
  // Ten of the 30 onto an empty slot: a new stack at slot 0, not onto the 30 left.
  ASSERT_EQ(r.Send(Move(0, kCrystal, 2, 10, 0, 9)), MessageOutcome::kApplied) << r.Note();
  EXPECT_EQ(r.reader.ReadContainer(0).slots,
            (std::vector<Slot>{{kCrystal, 10}, {kCrystal, 100}, {2854, 0}, {kCrystal, 20}}));
}

// --- 2. container up, 3. browse fields --------------------------------------------------------

TEST(ContainerUp, AContainerInNoContainerGoesUpToItsSquaresBrowseField) {
  Rig r;
  ASSERT_EQ(r.Send(Bytes({0x88, 0x00})), MessageOutcome::kApplied) << r.Note();  // the worn bag
  const auto c = r.reader.ReadContainer(0);
  EXPECT_EQ(c.name, "Browse Field");
  EXPECT_EQ(c.number, 0);  // in the window of the message, not the field's own number
  EXPECT_EQ(r.world().windows()[0].field, r.world().self().pos);
}

struct BrowseCase {
  const char* name;
  bool toggles;
  size_t windows_after;  // after browsing the counter field (open as container 2) again
};

class BrowseAgain : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(BrowseAgain, BrowsingAnOpenFieldNumber) {
  ClientOptions o;
  o.browse_field_toggles = GetParam().toggles;
  Rig r({}, o);
  const Position counter = r.world().site.Counter();
  ASSERT_EQ(r.Send(Bytes({0xCB, counter.x & 0xFF, counter.x >> 8, counter.y & 0xFF,
                          counter.y >> 8, counter.z})),
            MessageOutcome::kApplied);
  EXPECT_EQ(r.world().windows().size(), GetParam().windows_after);
}

INSTANTIATE_TEST_SUITE_P(Server, BrowseAgain,
                         ::testing::Values(BrowseCase{"ClosesIt", true, 2},
                                           BrowseCase{"ReplacesItAsAScenarioOption", false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 10.98 server's browse field is a locked container (container.cpp: queryAdd answers
// RETURNVALUE_NOTPOSSIBLE when !unlocked, whatever its slot holds): nothing is moved into it.
TEST(BrowseField, AMoveIntoItIsRefused) {
  Rig r(Crystal(100));
  const auto counter_before = r.world().TileAt(r.world().site.Counter()).items;
  EXPECT_EQ(r.Send(Move(0, kCrystal, 0, 10, r.Number(2), 0)), kNo);
  EXPECT_EQ(r.Note(), "Sorry, not possible.");
  EXPECT_EQ(r.world().TileAt(r.world().site.Counter()).items.size(), counter_before.size());
  EXPECT_EQ(r.world().ItemTotal(kCrystal), 100);
}

TEST(BrowseField, ShowsOnePageOfThirtyItems) {
  Rig r;
  for (int i = 0; i < 40; ++i) r.LayOnCounter(item::kJunkBone, 1);
  EXPECT_EQ(r.reader.ReadContainer(2).slots.size(), 30u);
}

// --- 4. uses ----------------------------------------------------------------------------------

struct MapUseCase {
  const char* name;
  int32_t item_id;
  int32_t stack_position;
  MessageOutcome outcome;
};

class MapUse : public ::testing::TestWithParam<MapUseCase> {};

// The 10.98 server (game.cpp playerUseItem, internalGetThing with STACKPOS_USEITEM, tile.cpp
// getUseItem): a use from the map takes the square's top item whatever stack position is sent,
// then checks the item id. The depot square holds the locker, the die and the tool, laid last.
TEST_P(MapUse, TakesTheTopItemWhateverStackPositionIsSent) {
  Rig r;
  const MapUseCase& c = GetParam();
  EXPECT_EQ(r.Send(UseOnMap(r.world().site.Depot(), c.item_id, c.stack_position)), c.outcome)
      << r.Note();
}

INSTANTIATE_TEST_SUITE_P(
    Server, MapUse,
    ::testing::Values(MapUseCase{"TheTool", 2949, 1, kOk},
                      MapUseCase{"TheToolAtAnyStackPosition", 2949, 9, kOk},
                      MapUseCase{"TheLockerUnderThem", 3497, 3, kNo},
                      MapUseCase{"TheDieUnderTheTool", 5792, 2, kNo}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapUse, AnEmptiedDepotSquareUsesItsLocker) {
  Rig r;
  r.world().TileAt(r.world().site.Depot()).items.clear();
  EXPECT_EQ(r.Send(UseOnMap(r.world().site.Depot(), 3497, 0)), kOk) << r.Note();
}

// --- the die and the tool ---------------------------------------------------------------------

// The die's script (data/actions/scripts/other/die.lua): the user says "<name> rolled a <n>."
// as a monster say to every player within 3 squares; the die turns to face n. A second use
// must name the face the die now shows.
TEST(Die, ARollIsAnnouncedAndTheNextUseNamesTheNewFace) {
  Rig r;
  r.sim.RigDieFaces({4, 4});
  ASSERT_EQ(r.Send(Use(r.Number(1), 5792, 1)), kOk) << r.Note();
  EXPECT_EQ(r.sim.chat_log().back().line, "12:00 Stand Keeper: Stand Keeper rolled a 4.");
  r.clock.Sleep(rules::kActionDelayMs);
  EXPECT_EQ(r.Send(Use(r.Number(1), 5792, 1)), kNo);
  r.clock.Sleep(rules::kActionDelayMs);
  // The same face again changes no item: the line is the only sign of the roll.
  const size_t lines = r.sim.chat_log().size();
  ASSERT_EQ(r.Send(Use(r.Number(1), 5795, 1)), kOk) << r.Note();
  EXPECT_EQ(r.sim.chat_log().size(), lines + 1);
  EXPECT_EQ(r.reader.ReadContainer(1).slots[1].id, 5795);
}

// The tool is a lyre: the 10.98 server's music script (data/actions/scripts/other/music.lua)
// plays its sound and changes nothing.
TEST(Use, TheLyrePlays) {
  Rig r;
  EXPECT_EQ(r.Send(Use(r.Number(1), 2949, 2)), kOk) << r.Note();
  EXPECT_EQ(r.sim.record().tool_uses, 1);
}

// --- 5. pace ----------------------------------------------------------------------------------

TEST(ActionDelay, AUseHoldsTheNextMoveBackAndANewerOneReplacesIt) {
  Rig r(Crystal(100));
  const Position counter = r.world().site.Counter();
  ASSERT_EQ(r.Send(Use(r.Number(1), 5792, 1)), MessageOutcome::kApplied);
  r.Send(Drop(0, kCrystal, 0, 10, counter));
  r.Send(Drop(0, kCrystal, 0, 20, counter));
  EXPECT_EQ(r.sim.messages()[1].outcome, MessageOutcome::kDropped);
  EXPECT_EQ(r.sim.messages()[1].note, "replaced by a newer action");
  EXPECT_EQ(r.sim.messages()[2].outcome, MessageOutcome::kPending);
  r.clock.Sleep(rules::kActionDelayMs);
  EXPECT_EQ(r.sim.messages()[2].outcome, MessageOutcome::kApplied);
  EXPECT_EQ(r.sim.messages()[2].applied_ms - r.sim.messages()[0].applied_ms,
            rules::kActionDelayMs);
  EXPECT_EQ(r.reader.ReadContainer(2).slots, (std::vector<Slot>{{kCrystal, 20}}));
}

struct LagCase {
  const char* name;
  bool on_the_network;  // held on the way to the server, else by a server that falls behind
  int64_t hold_ms;
  MessageOutcome move;
};

class LagSpike : public ::testing::TestWithParam<LagCase> {};

// The 10.98 server (tasks.h, protocolgame.cpp addGameTask): a move or use becomes a task with a
// 2 s expiry when its message has reached the server, and the dispatcher drops it only when it
// gets to it after that. A message held up on the network runs when it arrives.
TEST_P(LagSpike, OnlyATaskTheServerGetsToTooLateIsDropped) {
  const LagCase& c = GetParam();
  Rig r(Crystal(100));
  const TimeSpan hold{r.clock.MonotonicMs(), r.clock.MonotonicMs() + c.hold_ms};
  (c.on_the_network ? r.sim.faults().network_holds : r.sim.faults().lag_spikes).push_back(hold);
  r.Send(Drop(0, kCrystal, 0, 10, r.world().site.Counter()));
  r.Send(Say(1, "hi"));
  r.clock.Sleep(c.hold_ms);
  EXPECT_EQ(r.sim.messages()[0].outcome, c.move) << r.sim.messages()[0].note;
  EXPECT_EQ(r.sim.messages()[0].applied_ms, c.hold_ms);
  EXPECT_EQ(r.sim.messages()[1].outcome, kOk);  // speech never expires
}

INSTANTIATE_TEST_SUITE_P(
    Server, LagSpike,
    ::testing::Values(LagCase{"ServerLate", false, 1500, kOk},
                      LagCase{"ServerTooLate", false, 2500, MessageOutcome::kDropped},
                      LagCase{"HeldOnTheNetworkFiveSeconds", true, 5000, kOk}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpeechCase {
  const char* name;
  int32_t level;
  std::vector<std::pair<int64_t, uint8_t>> says;  // (wait before, type) of each
  std::vector<MessageOutcome> outcomes;
  const char* last_note;
};

class SpeechPace : public ::testing::TestWithParam<SpeechCase> {};

TEST_P(SpeechPace, AsTheServerPacesIt) {
  const SpeechCase& c = GetParam();
  StandOptions o;
  o.level = c.level;
  Rig r(o);
  std::vector<MessageOutcome> got;
  for (const auto& [wait, type] : c.says) {
    r.clock.Sleep(wait);
    got.push_back(r.Send(Say(type, "hello")));
  }
  EXPECT_EQ(got, c.outcomes);
  EXPECT_EQ(r.Note(), c.last_note);
}

INSTANTIATE_TEST_SUITE_P(
    Server, SpeechPace,
    ::testing::Values(
        SpeechCase{"YellThenYellAgainWithin30s", 100, {{0, 3}, {29000, 3}}, {kOk, kNo},
                   "You are exhausted."},
        SpeechCase{"YellAgainAfter30s", 100, {{0, 3}, {30000, 3}}, {kOk, kOk},
                   "12:00 Stand Keeper [100] yells: HELLO"},
        SpeechCase{"LevelOneMayNotYell", 1, {{0, 3}}, {kNo},
                   "You may not yell as long as you are on level 1."},
        // The fifth say in a row still goes out and mutes for 5 s; the next is refused.
        SpeechCase{"FiveSaysInARowMute",
                   100,
                   {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {1000, 1}},
                   {kOk, kOk, kOk, kOk, kOk, kNo},
                   "You are still muted for 4 seconds."},
        // After the first mute two says were forgiven; two more mute again, for 5 x 2 x 2 = 20 s.
        SpeechCase{"TheNextMuteIsLonger",
                   100,
                   {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {5000, 1}, {0, 1}, {10000, 1}},
                   {kOk, kOk, kOk, kOk, kOk, kOk, kOk, kNo},
                   "You are still muted for 10 seconds."},
        // One say is forgiven every 2 s: a say every 2 s never mutes.
        SpeechCase{"ASayEveryTwoSeconds",
                   100,
                   {{0, 1}, {2000, 1}, {2000, 1}, {2000, 1}, {2000, 1}, {2000, 1}, {2000, 1}},
                   {kOk, kOk, kOk, kOk, kOk, kOk, kOk},
                   "12:00 Stand Keeper [100]: hello"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- 6. outfit --------------------------------------------------------------------------------

struct OutfitCase {
  const char* name;
  int32_t look, addons, mount;
  MessageOutcome outcome;
  int32_t head_after;
};

class OutfitChange : public ::testing::TestWithParam<OutfitCase> {};

TEST_P(OutfitChange, OnlyWhatTheCharacterMayWear) {
  const OutfitCase& c = GetParam();
  Rig r;
  r.world().outfits[130] = 1;  // a mage outfit with its first addon
  EXPECT_EQ(r.Send(Outfit(c.look, 77, c.addons, c.mount)), c.outcome) << r.Note();
  EXPECT_EQ(r.world().self().outfit.head, c.head_after);
}

INSTANTIATE_TEST_SUITE_P(
    Server, OutfitChange,
    ::testing::Values(OutfitCase{"OwnLookNoAddons", 128, 0, 0, kOk, 77},
                      OutfitCase{"OwnedAddon", 130, 1, 0, kOk, 77},
                      OutfitCase{"AddonNotOwned", 130, 2, 0, kNo, 0},
                      OutfitCase{"ColourAsAddonByte", 128, 77, 0, kNo, 0},
                      OutfitCase{"LookNotOwned", 131, 0, 0, kNo, 0},
                      OutfitCase{"MountNotOwned", 128, 0, 368, kNo, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- 7. capacity ------------------------------------------------------------------------------

struct CapacityCase {
  const char* name;
  int32_t crystal_on_counter;
  MessageOutcome outcome;
};

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

// The bag (8 oz) with 50 crystal coins and the backpack (18 oz) with 500 platinum: 81 oz carried
// by a character of 85 oz, room for 40 more coins.
TEST_P(Capacity, ACarriedContainerTakesOnlyWhatTheCharacterCanCarry) {
  StandOptions o;
  o.capacity_oz = 85;
  Rig r(o);
  r.LayOnCounter(kCrystal, GetParam().crystal_on_counter);
  EXPECT_EQ(r.Send(Move(r.Number(2), kCrystal, 0, GetParam().crystal_on_counter, 0, 0)),
            GetParam().outcome)
      << r.Note();
}

INSTANTIATE_TEST_SUITE_P(Server, Capacity,
                         ::testing::Values(CapacityCase{"Fits", 40, kOk},
                                           CapacityCase{"TooHeavy", 41, kNo}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Capacity, MovesInsideTheCharactersBelongingsWeighNothingMore) {
  StandOptions o;
  o.capacity_oz = 81;  // exactly what is carried
  o.crystal = 150;
  Rig r(o);
  EXPECT_EQ(r.Send(Move(0, kCrystal, 2, 50, 0, 0)), kOk) << r.Note();
}

// --- 8. latency -------------------------------------------------------------------------------

TEST(Latency, AMessageTakesEffectAfterItNeverInsideTheSendCall) {
  Rig r;
  r.sim.faults().latency_ms = 80;
  const platform::Handle h = r.sim.OpenProcess(platform::kProcessAllAccess, r.sim.process());
  const auto bytes = Say(1, "hi");
  r.sim.SendPacketToServerEx(h, bytes.data(), static_cast<uint32_t>(bytes.size()), 0x7C7C90,
                             0x9E84A8, 0x51F4B0);
  r.sim.CloseHandle(h);
  const SimClient& seen = r.sim;  // what has been applied, without catching up
  EXPECT_EQ(seen.messages().back().outcome, MessageOutcome::kPending);
  r.clock.Sleep(79);
  EXPECT_EQ(r.sim.messages().back().outcome, MessageOutcome::kPending);
  r.clock.Sleep(1);
  EXPECT_EQ(r.sim.messages().back().outcome, MessageOutcome::kApplied);
  EXPECT_EQ(r.sim.messages().back().applied_ms, 80);
}

// --- 9. the session -----------------------------------------------------------------------------

constexpr int64_t kMinute = 60000;

struct IdleCase {
  const char* name;
  std::vector<uint8_t> at_ten_minutes;  // sent 10 minutes in; empty: nothing
  bool kicked_at_sixteen;               // still in the game 16 minutes and a second in?
};

class IdleKick : public ::testing::TestWithParam<IdleCase> {};

// The 10.98 server (player.cpp onThink, kickIdlePlayerAfterMinutes = 15 in config.lua): idle
// time grows outside no-logout squares (a protection zone is none) and only walking, turning,
// using and saying reset it (game.cpp resetIdleTime); the kick comes a minute after the warning.
TEST_P(IdleKick, OnlyWalkingTurningUsingAndSayingCount) {
  Rig r;
  r.clock.Sleep(10 * kMinute);
  if (!GetParam().at_ten_minutes.empty()) r.Send(GetParam().at_ten_minutes);
  r.clock.Sleep(6 * kMinute);
  EXPECT_TRUE(r.world().logged_in);
  r.clock.Sleep(1000);
  EXPECT_EQ(!r.world().logged_in, GetParam().kicked_at_sixteen);
  EXPECT_EQ(r.sim.record().kicks, GetParam().kicked_at_sixteen ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Server, IdleKick,
    ::testing::Values(IdleCase{"Nothing", {}, true}, IdleCase{"ASay", Say(1, "hi"), false},
                      IdleCase{"AUse", Use(1, 5792, 1), false},
                      IdleCase{"AnOutfit", Outfit(128, 5, 0, 0), true},
                      IdleCase{"AMove", Drop(0, kCrystal, 0, 1, {31999, 31001, 7}), true},
                      IdleCase{"ABrowse", Bytes({0xCB, 0x00, 0x7D, 0x18, 0x79, 0x07}), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IdleKick, ATurnCounts) {
  Rig r;
  r.clock.Sleep(10 * kMinute);
  r.sim.SendWindowMessage(r.sim.window(), platform::kWmKeyDown, platform::kVkControl, 0);
  r.sim.SendWindowMessage(r.sim.window(), platform::kWmKeyDown, platform::kVkUp, 0);
  r.clock.Sleep(6 * kMinute + 1000);
  EXPECT_TRUE(r.world().logged_in);
}

// A server that saves at 12:10, ten minutes into the clock's day, and kicks nobody for idling.
ClientOptions SaveAtTenPastTwelve() {
  ClientOptions o;
  o.server.save_at_minute = 12 * 60 + 10;
  o.server.idle_kick_minutes = 0;
  return o;
}

// The reference server save (data/globalevents: 09:55, serversave.lua): the game state becomes
// "startup" and logins are refused ("Gameworld is starting up. Please wait.",
// protocolgame.cpp and protocollogin.cpp); five minutes later the state "closed" throws every
// player out (game.cpp setGameState), then logins go through again.
TEST(ServerSave, RefusesLoginsForFiveMinutesThenThrowsEveryoneOut) {
  Rig r({}, SaveAtTenPastTwelve());
  r.clock.Sleep(10 * kMinute);
  EXPECT_TRUE(r.world().logged_in);
  // The warnings reach the client as status messages: at once, two minutes on, a minute before.
  const std::pair<int64_t, const char*> warnings[] = {
      {0, "Server is saving game in 5 minutes. Please logout."},
      {2 * kMinute, "Server is saving game in 3 minutes. Please logout."},
      {4 * kMinute, "Server is saving game in one minute. Please logout."}};
  int64_t slept = 0;
  for (const auto& [at, text] : warnings) {
    r.clock.Sleep(at + 1000 - slept);
    slept = at + 1000;
    EXPECT_EQ(r.sim.client_state().last_text_message(), text) << at / kMinute << " minutes in";
  }
  r.clock.Sleep(5 * kMinute - 1 - slept);
  EXPECT_TRUE(r.world().logged_in);
  r.clock.Sleep(1);
  EXPECT_FALSE(r.world().logged_in);
  EXPECT_EQ(r.sim.record().save_kicks, 1);
  r.sim.LoginNow();
  EXPECT_TRUE(r.world().logged_in);
  // The next day's save refuses a login that comes inside its five minutes.
  r.sim.Kick();
  r.clock.Sleep(24 * 60 * kMinute - 5 * kMinute + 1000);
  r.sim.LoginNow();
  EXPECT_FALSE(r.world().logged_in);
  EXPECT_EQ(r.sim.client_state().disconnect_message(), "Gameworld is starting up. Please wait.");
}

// The save closes the game for every player (game.cpp setGameState GAME_STATE_CLOSED kicks all
// without CanAlwaysLogin): a bettor waiting at the spot disappears, its stake stays on the
// counter, and it logs in again on its square a while later and, its bet unanswered, picks its
// coins up.
TEST(ServerSave, ThrowsThePlayersOutTooAndTheyComeBackForTheirCoins) {
  Rig r({}, SaveAtTenPastTwelve());
  const Position spot = r.world().site.Spot();
  PlayerScript p = Bettor("Waiting Wanda", 40, 14 * kMinute, 10, 0, "h");
  for (PlayerStep& step : p.steps) {
    if (step.kind == PlayerStep::Kind::kAwaitResult) step.timeout_ms = 5 * kMinute;
  }
  r.sim.AddPlayer(p);
  r.clock.Sleep(15 * kMinute - 1);
  ASSERT_NE(r.world().CreatureAt(spot), nullptr);
  r.clock.Sleep(1);
  EXPECT_EQ(r.world().CreatureAt(spot), nullptr);
  const std::vector<Item>& counter = r.world().TileAt(r.world().site.Counter()).items;
  ASSERT_EQ(counter.size(), 1u);
  EXPECT_EQ(counter[0].count, 10);
  // Back within four minutes of the save; the bet's wait has run out by then.
  r.clock.Sleep(5 * kMinute);
  const PlayerRecord wanda = r.sim.players().front();
  EXPECT_EQ(wanda.picked_up, 1000);
  EXPECT_EQ(wanda.wallet_now, wanda.wallet_start);
  EXPECT_TRUE(r.world().TileAt(r.world().site.Counter()).items.empty());
}

// Back while someone else stands on the spot, the bettor lands next to it and waits for the spot;
// it takes nothing from the counter from beside it, however the counter changed while it was
// out (the waiting player's stake lies there too).
TEST(ServerSave, ABettorBackBesideATakenSpotTakesNothingFromTheCounter) {
  Rig r({}, SaveAtTenPastTwelve());
  const Position spot = r.world().site.Spot();
  r.sim.AddPlayer(Bettor("Waiting Wanda", 40, 14 * kMinute + 50000, 10, 0, "h"));
  r.clock.Sleep(15 * kMinute);
  ASSERT_EQ(r.world().CreatureAt(spot), nullptr);
  Creature next;
  next.name = "Next Ned";
  next.pos = spot;
  r.world().AddCreature(next);
  r.LayOnCounter(kCrystal, 5);
  r.clock.Sleep(5 * kMinute);
  EXPECT_EQ(r.sim.players().front().picked_up, 0);
  int32_t crystal_on_counter = 0;
  for (const Item& it : r.world().TileAt(r.world().site.Counter()).items) {
    if (it.id == kCrystal) crystal_on_counter += it.count;
  }
  EXPECT_EQ(crystal_on_counter, 15);
}

struct FloodCase {
  const char* name;
  int messages_in_a_second;
  bool closed;
};

class Flood : public ::testing::TestWithParam<FloodCase> {};

// The 10.98 server (connection.cpp parseHeader, maxPacketsPerSecond = 25): more messages in a
// second than that close the connection.
TEST_P(Flood, TooManyMessagesCloseTheConnection) {
  Rig r;
  for (int i = 0; i < GetParam().messages_in_a_second; ++i) r.Send(Bytes({0xD2}));
  r.clock.Sleep(1);
  EXPECT_EQ(!r.world().logged_in, GetParam().closed);
  EXPECT_EQ(r.sim.record().disconnects, GetParam().closed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Server, Flood,
                         ::testing::Values(FloodCase{"TwentyFive", 25, false},
                                           FloodCase{"TwentySix", 26, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// protocolgame.cpp parsePacket: a message read past its end closes the connection. The
// character stays in the game for a minute without a pong (player.cpp sendPing); a login in
// that time takes it over where it stands, a later one starts on the login square.
TEST(Disconnect, AMessageCutShortClosesTheConnectionAndTheCharacterStaysAMinute) {
  Rig r;
  Position elsewhere = r.world().login_position;
  elsewhere.x += 1;
  r.world().self().pos = elsewhere;
  EXPECT_EQ(r.Send(Bytes({0x96, 0x01})), MessageOutcome::kMalformed);
  EXPECT_FALSE(r.world().logged_in);
  r.clock.Sleep(rules::kNoPongLogoutMs - 1);
  r.sim.LoginNow();
  EXPECT_EQ(r.world().self().pos, elsewhere);
  r.Send(Bytes({0x96}));
  r.clock.Sleep(rules::kNoPongLogoutMs);
  r.sim.LoginNow();
  EXPECT_EQ(r.world().self().pos, r.world().login_position);
}

// game.cpp placeCreature and map.cpp placeCreature: a login onto a square someone stands on
// puts the character on a free square next to it.
TEST(LoginSquare, OntoAnOccupiedOneLandsNextToIt) {
  ClientOptions o;
  o.server.login_square_taken_ms = 30000;
  Rig r({}, o);
  const Position login = r.world().login_position;
  r.sim.Kick();
  ASSERT_NE(r.world().CreatureAt(login, r.world().SelfId()), nullptr);
  r.sim.LoginNow();
  const Position at = r.world().self().pos;
  EXPECT_NE(at, login);
  EXPECT_LE(std::abs(at.x - login.x), 1);
  EXPECT_LE(std::abs(at.y - login.y), 1);
}

// --- 10. other players --------------------------------------------------------------------------

// A player who walks to `from` (round the far side of the stand) and takes one step there.
PlayerScript Meddling(const Rig& r, Position from, PlayerStep step) {
  PlayerScript p;
  p.name = "Meddler";
  p.arrive_ms = 0;
  const StandSite& site = r.sim.world().site;
  PlayerStep off_the_row = MakeStep(PlayerStep::Kind::kWalkTo);
  off_the_row.where = Position{site.Spot().x - 2, site.WayRound().y, site.self.z};
  PlayerStep round = MakeStep(PlayerStep::Kind::kWalkTo);
  round.where = site.WayRound();
  PlayerStep there = MakeStep(PlayerStep::Kind::kWalkTo);
  there.where = from;
  p.steps = {off_the_row, round, there, step};
  return p;
}

struct MeddleCase {
  const char* name;
  bool beside;  // from beside the depot, else from two squares off it
  bool acted;
};

class OtherPlayers : public ::testing::TestWithParam<MeddleCase> {};

// The 10.98 server (game.cpp playerUseItem and playerMoveItem: areInRange<1, 1> from the
// player; die.lua has no owner check): any player next to the depot may roll the stand's die,
// and everyone within 3 squares hears "<name> rolled a <n>." from that player.
TEST_P(OtherPlayers, RollTheDieFromBesideTheDepot) {
  Rig r;
  const StandSite site = r.world().site;
  r.sim.RigDieFaces({5});
  const Position from = GetParam().beside ? site.BesideDepot() : site.WayRound();
  r.sim.AddPlayer(Meddling(r, from, MakeStep(PlayerStep::Kind::kUseDie)));
  r.clock.Sleep(10000);
  EXPECT_EQ(r.sim.record().player_rolls.size(), GetParam().acted ? 1u : 0u);
  EXPECT_EQ(r.reader.ReadContainer(1).slots[1].id, GetParam().acted ? 5796 : 5792);
  EXPECT_EQ(!r.sim.chat_log().empty() &&
                r.sim.chat_log().back().line == "12:00 Meddler: Meddler rolled a 5.",
            GetParam().acted);
}

TEST_P(OtherPlayers, TakeTheDie) {
  Rig r;
  const StandSite site = r.world().site;
  PlayerStep take = MakeStep(PlayerStep::Kind::kTakeItem);
  take.item_id = item::kDieFirst;
  r.sim.AddPlayer(Meddling(r, GetParam().beside ? site.BesideDepot() : site.WayRound(), take));
  r.clock.Sleep(10000);
  EXPECT_EQ(r.world().ItemTotal(5792), 1);  // nothing is lost: the player carries it
  const auto depot = r.reader.ReadContainer(1).slots;
  const bool on_depot =
      std::any_of(depot.begin(), depot.end(), [](const Slot& s) { return s.id == 5792; });
  EXPECT_EQ(on_depot, !GetParam().acted);
}

INSTANTIATE_TEST_SUITE_P(Server, OtherPlayers,
                         ::testing::Values(MeddleCase{"BesideTheDepot", true, true},
                                           MeddleCase{"OutOfReach", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OtherPlayers, TakeCoinsFromTheCounterThatAreNotTheirs) {
  Rig r;
  r.LayOnCounter(kCrystal, 7);
  PlayerScript p = Meddling(r, r.world().site.NextDepot(), MakeStep(PlayerStep::Kind::kTakeCoins));
  p.steps.erase(p.steps.begin(), p.steps.begin() + 2);  // the next depot is on this side
  r.sim.AddPlayer(p);
  r.clock.Sleep(10000);
  EXPECT_TRUE(r.reader.ReadContainer(2).slots.empty());
  EXPECT_EQ(r.sim.players()[0].taken, 700);
}

struct PushCase {
  const char* name;
  Position (*to)(const StandSite&);
  size_t windows_after;  // of the bag, the depot field and the counter field
};

class Push : public ::testing::TestWithParam<PushCase> {};

// A player next to the stand's character may push it inside a protection zone; once it has
// moved, every window more than one square away closes, the depot's included.
TEST_P(Push, ClosesTheWindowsOutOfReach) {
  Rig r;
  const StandSite site = r.world().site;
  PlayerStep push = MakeStep(PlayerStep::Kind::kPushStand);
  push.where = GetParam().to(site);
  r.sim.AddPlayer(Meddling(r, site.WayRound(), push));
  r.clock.Sleep(10000);
  EXPECT_EQ(r.world().self().pos, GetParam().to(site));
  EXPECT_EQ(r.sim.record().pushes, 1);
  EXPECT_EQ(r.world().windows().size(), GetParam().windows_after);
}

INSTANTIATE_TEST_SUITE_P(
    Server, Push,
    ::testing::Values(
        // One square east: the depot is still next to it, the counter two squares off.
        PushCase{"AlongTheDepot", [](const StandSite& s) { return s.BesideStand(); }, 2},
        // One square north, away from the depot row: both fields close.
        PushCase{"AwayFromTheDepot",
                 [](const StandSite& s) { return Position{s.self.x, s.self.y - 1, s.self.z}; },
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Push, TheDepotChestClosesTooWhenTheLockerIsOutOfReach) {
  StandOptions o;
  o.main = MainContainer::kDepotChest;
  Rig r(o);
  const StandSite site = r.world().site;
  ASSERT_EQ(r.reader.ReadContainer(0).name, "Depot Chest");
  PlayerStep push = MakeStep(PlayerStep::Kind::kPushStand);
  push.where = Position{site.self.x, site.self.y - 1, site.self.z};
  r.sim.AddPlayer(Meddling(r, site.WayRound(), push));
  r.clock.Sleep(10000);
  EXPECT_TRUE(r.world().windows().empty());
}

}  // namespace
}  // namespace zarvik::sim::testing
