// The players of a scenario: listed one by one, or as streams of bettors and junk throwers
// drawn from the scenario's seed.
#include <algorithm>

#include "common/convert.h"
#include "common/random.h"
#include "sim/items.h"
#include "sim/json_fields.h"
#include "sim/scenario.h"

namespace zarvik::sim {

Position WherePosition(const Json& v, const std::string& where, const StandSite& site);

namespace {

constexpr int64_t kI32Max = 0x7FFFFFFF;

std::string Indexed(const std::string& key, size_t i) {
  return key + "[" + IntToStr(static_cast<int64_t>(i)) + "]";
}

PlayerStep::Kind StepKind(const std::string& name, const std::string& where) {
  using K = PlayerStep::Kind;
  static const std::pair<const char*, K> kKinds[] = {
      {"wait", K::kWait},      {"walk_to_spot", K::kWalkToSpot},
      {"walk_to", K::kWalkTo}, {"lay", K::kLayStake},
      {"say", K::kSay},        {"await", K::kAwaitResult},
      {"pick_up", K::kPickUp}, {"throw", K::kThrow},
      {"leave", K::kLeave},    {"await_take", K::kAwaitTake},
      {"await_roll", K::kAwaitRoll}, {"await_logout", K::kAwaitLogout},
      {"await_lay", K::kAwaitLay},   {"use_die", K::kUseDie},
      {"take_item", K::kTakeItem},   {"take_coins", K::kTakeCoins},
      {"push_stand", K::kPushStand}};
  for (const auto& [n, k] : kKinds) {
    if (name == n) return k;
  }
  Fail(where, "'" + name + "' is not a step");
}

PlayerStep ReadStep(const JsonObject& o, const StandSite& site) {
  o.Allow({"do", "after_ms", "after_s", "text", "crystal", "platinum", "gold", "stacks", "item",
           "count", "where", "timeout_ms", "timeout_s"});
  PlayerStep s = MakeStep(StepKind(o.Text("do", ""), o.Where("do")), o.Time("after", 0));
  s.text = o.Text("text", "");
  s.crystal = static_cast<int32_t>(o.Int("crystal", 0, 0, 100000));
  s.platinum = static_cast<int32_t>(o.Int("platinum", 0, 0, 100000));
  s.gold = static_cast<int32_t>(o.Int("gold", 0, 0, 100000));
  s.stacks = static_cast<int32_t>(o.Int("stacks", 1, 1, 30));
  s.item_id = static_cast<int32_t>(o.Int("item", 0, 0, 65535));
  s.count = static_cast<int32_t>(o.Int("count", 1, 1, 100));
  if (o.Has("where")) s.where = WherePosition(o.json().at("where"), o.Where("where"), site);
  s.timeout_ms = o.Time("timeout", s.timeout_ms);
  return s;
}

PlayerScript ReadScript(const JsonObject& o, const StandSite& site) {
  o.Allow({"type", "name", "level", "arrive_ms", "arrive_s", "look_type", "wallet", "carried",
           "steps"});
  PlayerScript p;
  p.name = o.Text("name", "Player");
  p.level = static_cast<int32_t>(o.Int("level", p.level, 1, 5000));
  p.arrive_ms = o.Time("arrive", 0);
  p.look_type = static_cast<int32_t>(o.Int("look_type", p.look_type, 0, 65535));
  const JsonObject wallet = o.Object("wallet");
  wallet.Allow({"crystal", "platinum", "gold"});
  p.wallet_crystal = static_cast<int32_t>(wallet.Int("crystal", 0, 0, 1000000));
  p.wallet_platinum = static_cast<int32_t>(wallet.Int("platinum", 0, 0, 1000000));
  if (const int64_t gold = wallet.Int("gold", 0, 0, 1000000); gold > 0) {
    p.carried.push_back({item::kGoldCoin, static_cast<int32_t>(gold), 0});
  }
  const Json& carried = o.Array("carried");
  for (size_t i = 0; i < carried.size(); ++i) {
    const JsonObject c(carried[i], o.Where(Indexed("carried", i)));
    c.Allow({"item", "count"});
    p.carried.push_back({static_cast<int32_t>(c.Int("item", 0, 1, 65535)),
                         static_cast<int32_t>(c.Int("count", 1, 1, 100)), 0});
  }
  const Json& steps = o.Array("steps");
  for (size_t i = 0; i < steps.size(); ++i) {
    p.steps.push_back(ReadStep(JsonObject(steps[i], o.Where(Indexed("steps", i))), site));
  }
  return p;
}

PlayerScript ReadBet(const JsonObject& o) {
  o.Allow({"type", "name", "level", "arrive_ms", "arrive_s", "crystal", "platinum", "command",
           "pick_up", "spare_platinum", "look_type"});
  PlayerScript p =
      Bettor(o.Text("name", "Player"), static_cast<int32_t>(o.Int("level", 50, 1, 5000)),
             o.Time("arrive", 0), static_cast<int32_t>(o.Int("crystal", 0, 0, 100000)),
             static_cast<int32_t>(o.Int("platinum", 0, 0, 100000)), o.Text("command", "h"),
             o.Bool("pick_up", true), static_cast<int32_t>(o.Int("spare_platinum", 0, 0, 100000)));
  p.look_type = static_cast<int32_t>(o.Int("look_type", p.look_type, 0, 65535));
  return p;
}

PlayerScript ReadJunk(const JsonObject& o, const StandSite& site) {
  o.Allow({"type", "name", "arrive_ms", "arrive_s", "item", "count", "where"});
  const Position where =
      o.Has("where") ? WherePosition(o.json().at("where"), o.Where("where"), site) : site.Counter();
  return JunkThrower(o.Text("name", "Passer-by"), o.Time("arrive", 0),
                     static_cast<int32_t>(o.Int("item", item::kJunkBone, 1, 65535)),
                     static_cast<int32_t>(o.Int("count", 1, 1, 100)), where);
}

const std::vector<std::string> kNames = {
    "Arvid Stonehand", "Kira Dawn",    "Old Moss",        "Sir Talbot", "Nyx Ember",
    "Bram of Thais",   "Lady Corvina", "Tomek",           "Elsa Frost", "Grum Ironbeard",
    "Mira Sol",        "Quentin Ash",  "Yara Tidewalker", "Doran",      "Pike the Bold"};

void ReadBettors(const JsonObject& o, uint32_t seed, Scenario& s) {
  o.Allow({"from_ms", "from_s", "every_ms", "every_s", "jitter_ms", "jitter_s", "count", "stakes",
           "commands", "names", "pick_up"});
  const int64_t from = o.Time("from", 10000);
  const int64_t every = std::max<int64_t>(1, o.Time("every", 40000));
  const int64_t jitter = o.Time("jitter", every / 4);
  const int64_t count = o.Int("count", 0, 0, 100000);
  const auto stakes = o.Ints("stakes", {500, 1000, 2500}, 1, 10000000);
  const auto commands = o.Texts("commands", {"h", "l", "odd", "even", "3"});
  const auto names = o.Texts("names", kNames);
  const bool pick_up = o.Bool("pick_up", true);
  Rng rng(seed ^ 0x5EED0001u);
  for (int64_t i = 0; i < count; ++i) {
    const int64_t stake =
        stakes[static_cast<size_t>(rng.Next(static_cast<int32_t>(stakes.size())))];
    const std::string& command =
        commands[static_cast<size_t>(rng.Next(static_cast<int32_t>(commands.size())))];
    const std::string& name =
        names[static_cast<size_t>(rng.Next(static_cast<int32_t>(names.size())))];
    const int64_t arrive =
        from + i * every +
        (jitter > 0 ? rng.Next(static_cast<int32_t>(std::min(jitter, kI32Max))) : 0);
    s.players.push_back(Bettor(name, 20 + rng.Next(300), arrive, static_cast<int32_t>(stake / 100),
                               static_cast<int32_t>(stake % 100), command, pick_up));
  }
}

void ReadJunkStream(const JsonObject& o, const StandSite& site, uint32_t seed, Scenario& s) {
  o.Allow({"from_ms", "from_s", "every_ms", "every_s", "count", "items", "where"});
  const int64_t from = o.Time("from", 60000);
  const int64_t every = std::max<int64_t>(1, o.Time("every", 300000));
  const int64_t count = o.Int("count", 0, 0, 100000);
  const auto items =
      o.Ints("items", {item::kJunkBone, item::kJunkFish, item::kJunkTorch}, 1, 65535);
  std::vector<Position> places;
  const Json& where = o.Array("where");
  for (size_t i = 0; i < where.size(); ++i) {
    places.push_back(WherePosition(where[i], o.Where(Indexed("where", i)), site));
  }
  if (places.empty()) places = {site.Counter(), site.Depot()};
  Rng rng(seed ^ 0x5EED0002u);
  for (int64_t i = 0; i < count; ++i) {
    const int32_t item = static_cast<int32_t>(
        items[static_cast<size_t>(rng.Next(static_cast<int32_t>(items.size())))]);
    const Position at = places[static_cast<size_t>(rng.Next(static_cast<int32_t>(places.size())))];
    s.players.push_back(JunkThrower("Litterbug", from + i * every, item, 1, at));
  }
}

}  // namespace

void ReadRoughPlayers(const JsonObject& o, const StandSite& site, uint32_t seed, Scenario& s);

void ReadPlayers(const JsonObject& top, const StandSite& site, uint32_t seed, Scenario& s) {
  const Json& players = top.Array("players");
  for (size_t i = 0; i < players.size(); ++i) {
    const JsonObject p(players[i], top.Where(Indexed("players", i)));
    const std::string type = p.Text("type", "script");
    if (type == "bet") {
      s.players.push_back(ReadBet(p));
    } else if (type == "junk") {
      s.players.push_back(ReadJunk(p, site));
    } else if (type == "script") {
      s.players.push_back(ReadScript(p, site));
    } else {
      Fail(p.Where("type"), "expected bet, junk or script");
    }
  }
  const size_t scripted = s.players.size();
  if (top.Has("bettors")) ReadBettors(top.Object("bettors"), seed, s);
  if (top.Has("junk")) ReadJunkStream(top.Object("junk"), site, seed, s);
  if (top.Has("rough_players")) ReadRoughPlayers(top.Object("rough_players"), site, seed, s);
  // Nobody of the streams comes by in the quiet spans.
  const auto quiet = [&s](const PlayerScript& p) {
    return std::any_of(s.quiet.begin(), s.quiet.end(),
                       [&p](const TimeSpan& span) { return span.Contains(p.arrive_ms); });
  };
  s.players.erase(std::remove_if(s.players.begin() + static_cast<std::ptrdiff_t>(scripted),
                                 s.players.end(), quiet),
                  s.players.end());
  const Json& lines = top.Array("npc_lines");
  for (size_t i = 0; i < lines.size(); ++i) {
    const JsonObject l(lines[i], top.Where(Indexed("npc_lines", i)));
    l.Allow({"at_ms", "at_s", "name", "text"});
    s.npc_lines.push_back({l.Time("at", 0), l.Text("name", "Rashid"), l.Text("text", "")});
  }
}

}  // namespace zarvik::sim
