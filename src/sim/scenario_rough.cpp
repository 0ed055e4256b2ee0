// The stream of players who behave as real players do: they hurry, crowd and err. Each one's
// kind, stake, command and name are drawn from the scenario's seed (docs/scenario.md lists the
// kinds).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/convert.h"
#include "common/random.h"
#include "sim/items.h"
#include "sim/json_fields.h"
#include "sim/scenario.h"

namespace zarvik::sim {

Position WherePosition(const Json& v, const std::string& where, const StandSite& site);

namespace {

using K = PlayerStep::Kind;
constexpr int64_t kI32Max = 0x7FFFFFFF;

const std::vector<std::string> kKinds = {
    "next_stake_during_loot", "next_stake_during_roll", "more_after_command", "three_stacks",
    "gold_coins",             "walks_off",              "never_picks_up",     "says_twice",
    "says_another_name",      "racing",                 "junk_while_logged_out",
    "npc_letter"};

// Players who meddle with the stand's things rather than bet. A stream draws them only when its
// `kinds` names them: one who takes the die or the tool ends every game after it.
const std::vector<std::string> kMeddlers = {"rerolls_the_die",   "takes_the_die", "moves_the_tool",
                                            "takes_coins",       "pushes_the_stand",
                                            "stands_beside_depot"};

// Names as the game allows them: brackets, colons, and the longest of 29 characters.
const std::vector<std::string> kRoughNames = {
    "Sir [Bob]", "Kira: Dawn", "Abcdefghij Klmnopqrst Uvwxyza", "Hasty Hal", "Crowding Cleo",
    "Mira Sol"};

PlayerStep Lay(int64_t after, int64_t stake, int32_t gold = 0, int32_t stacks = 1) {
  PlayerStep s = MakeStep(K::kLayStake, after);
  s.crystal = static_cast<int32_t>(stake / 100);
  s.platinum = static_cast<int32_t>(stake % 100);
  s.gold = gold;
  s.stacks = stacks;
  return s;
}

PlayerStep Say(int64_t after, std::string text) {
  PlayerStep s = MakeStep(K::kSay, after);
  s.text = std::move(text);
  return s;
}

// The wallet holds what the lays take, no more.
void FillWallet(PlayerScript& p) {
  for (const PlayerStep& s : p.steps) {
    if (s.kind != K::kLayStake) continue;
    p.wallet_crystal += s.crystal;
    p.wallet_platinum += s.platinum;
    if (s.gold > 0) p.carried.push_back({item::kGoldCoin, s.gold, 0});
  }
}

struct Draw {
  std::string kind, name, other_name, command;
  int64_t stake = 0;
  int64_t arrive_ms = 0;
  int32_t level = 50;
};

// The steps of one kind, after walking onto the spot.
std::vector<PlayerStep> KindSteps(const Draw& d) {
  const auto tail = [](std::vector<PlayerStep> steps) {
    steps.push_back(MakeStep(K::kAwaitResult, 0));
    steps.push_back(MakeStep(K::kPickUp, 800));
    steps.push_back(MakeStep(K::kLeave, 1000));
    return steps;
  };
  const PlayerStep lay = Lay(1200, d.stake);
  const PlayerStep say = Say(1500, d.command);
  if (d.kind == "next_stake_during_loot" || d.kind == "next_stake_during_roll") {
    // The second stake goes down while the first round runs, its command after the result.
    const K moment = d.kind == "next_stake_during_loot" ? K::kAwaitTake : K::kAwaitRoll;
    return tail({lay, say, MakeStep(moment, 0), Lay(0, d.stake), MakeStep(K::kAwaitResult, 0),
                 Say(600, d.command)});
  }
  if (d.kind == "more_after_command") return tail({lay, say, Lay(700, d.stake / 2 + 1)});
  if (d.kind == "three_stacks") return tail({Lay(1200, d.stake + 50, 0, 3), say});
  if (d.kind == "gold_coins") return tail({Lay(1200, d.stake, 30), say});
  if (d.kind == "walks_off") return {lay, say, MakeStep(K::kLeave, 1500)};
  if (d.kind == "never_picks_up") {
    return {lay, say, MakeStep(K::kAwaitResult, 0), MakeStep(K::kLeave, 1000)};
  }
  if (d.kind == "says_twice") return tail({lay, say, Say(400, d.command)});
  if (d.kind == "says_another_name") return tail({lay, Say(1500, d.other_name), say});
  return tail({lay, say});  // racing: a plain bet, against another at the same moment
}

PlayerScript Rough(const Draw& d) {
  PlayerScript p;
  p.name = d.name;
  p.level = d.level;
  p.arrive_ms = d.arrive_ms;
  p.steps.push_back(MakeStep(K::kWalkToSpot, 0));
  for (const PlayerStep& s : KindSteps(d)) p.steps.push_back(s);
  FillWallet(p);
  return p;
}

PlayerStep WalkTo(int64_t after, Position where) {
  PlayerStep s = MakeStep(K::kWalkTo, after);
  s.where = where;
  return s;
}

PlayerStep Waiting(K kind, int64_t timeout_ms) {
  PlayerStep s = MakeStep(kind, 0);
  s.timeout_ms = timeout_ms;
  return s;
}

// A meddler comes round the stand's far side (never across its square) and acts from there.
PlayerScript Meddler(const Draw& d, const StandSite& site) {
  constexpr int64_t kPatienceMs = 600000;  // waits up to ten minutes for its moment
  PlayerScript p;
  p.name = d.name;
  p.level = d.level;
  p.arrive_ms = d.arrive_ms;
  // Off the stand's row first: walking goes along x, then y.
  const int32_t arrival_x = site.Spot().x - 2;
  p.steps = {WalkTo(0, {arrival_x, site.WayRound().y, site.self.z}), WalkTo(0, site.WayRound())};
  const auto add = [&p](std::initializer_list<PlayerStep> steps) {
    p.steps.insert(p.steps.end(), steps);
  };
  if (d.kind == "takes_coins") {
    // Round the other side to the next depot, next to the counter.
    p.steps = {WalkTo(0, {arrival_x, site.Row(), site.self.z}), WalkTo(0, site.NextDepot())};
    PlayerStep take = MakeStep(K::kTakeCoins, 400);
    add({Waiting(K::kAwaitLay, kPatienceMs), take});
  } else if (d.kind == "pushes_the_stand") {
    add({WalkTo(0, site.BesideStand()), MakeStep(K::kPushStand, 2000),
         MakeStep(K::kWait, 20000)});
  } else {
    add({WalkTo(0, site.BesideDepot())});
    if (d.kind == "rerolls_the_die") {
      add({Waiting(K::kAwaitRoll, kPatienceMs), MakeStep(K::kUseDie, 150)});
    } else if (d.kind == "takes_the_die" || d.kind == "moves_the_tool") {
      PlayerStep take = MakeStep(K::kTakeItem, 3000);
      take.item_id = d.kind == "takes_the_die" ? item::kDieFirst : item::kTool;
      if (d.kind == "moves_the_tool") take.where = site.BesideDepot();
      add({take});
    }
    add({MakeStep(K::kWait, 30000)});  // stands_beside_depot: just stands there a while
  }
  add({MakeStep(K::kLeave, 500)});
  return p;
}

// A passer-by who waits (up to an hour) for the stand to be thrown out and then throws junk onto
// the depot.
PlayerScript LitterbugWhileOut(const Draw& d, const StandSite& site) {
  PlayerScript p;
  p.name = "Litterbug";
  p.level = 8;
  p.arrive_ms = d.arrive_ms;
  p.carried.push_back({item::kJunkBone, 1, 0});
  PlayerStep wait = MakeStep(K::kAwaitLogout, 0);
  wait.timeout_ms = 3600LL * 1000;
  PlayerStep toss = MakeStep(K::kThrow, 500);
  toss.item_id = item::kJunkBone;
  toss.where = site.Depot();
  p.steps = {wait, toss, MakeStep(K::kLeave, 600)};
  return p;
}

template <typename T>
const T& Pick(Rng& rng, const std::vector<T>& list) {
  return list[static_cast<size_t>(rng.Next(static_cast<int32_t>(list.size())))];
}

}  // namespace

void ReadRoughPlayers(const JsonObject& o, const StandSite& site, uint32_t seed, Scenario& s) {
  o.Allow({"from_ms", "from_s", "every_ms", "every_s", "jitter_ms", "jitter_s", "count", "kinds",
           "stakes", "commands", "names"});
  const int64_t from = o.Time("from", 30000);
  const int64_t every = std::max<int64_t>(1, o.Time("every", 180000));
  const int64_t jitter = o.Time("jitter", every / 4);
  const int64_t count = o.Int("count", 0, 0, 100000);
  const auto kinds = o.Texts("kinds", kKinds);
  for (size_t i = 0; i < kinds.size(); ++i) {
    bool known = false;
    for (const auto* list : {&kKinds, &kMeddlers}) {
      for (const std::string& k : *list) known = known || k == kinds[i];
    }
    if (!known) Fail(o.Where("kinds[" + IntToStr(static_cast<int64_t>(i)) + "]"), "not a kind");
  }
  const auto stakes = o.Ints("stakes", {500, 1000, 2500}, 1, 10000000);
  const auto commands = o.Texts("commands", {"h", "l", "odd", "even", "3"});
  const auto names = o.Texts("names", kRoughNames);
  Rng rng(seed ^ 0x5EED0003u);
  for (int64_t i = 0; i < count; ++i) {
    Draw d;
    d.kind = Pick(rng, kinds);
    d.stake = Pick(rng, stakes);
    d.command = Pick(rng, commands);
    d.name = Pick(rng, names);
    d.other_name = Pick(rng, names);
    d.level = 20 + rng.Next(300);
    d.arrive_ms = from + i * every +
                  (jitter > 0 ? rng.Next(static_cast<int32_t>(std::min(jitter, kI32Max))) : 0);
    if (d.kind == "junk_while_logged_out") {
      s.players.push_back(LitterbugWhileOut(d, site));
    } else if (std::find(kMeddlers.begin(), kMeddlers.end(), d.kind) != kMeddlers.end()) {
      s.players.push_back(Meddler(d, site));
    } else if (d.kind == "npc_letter") {
      s.npc_lines.push_back({d.arrive_ms, "Rashid", d.command.substr(0, 1)});
    } else {
      s.players.push_back(Rough(d));
      if (d.kind == "racing") {
        // Another player makes for the spot at the same moment.
        Draw rival = d;
        rival.name = Pick(rng, names);
        rival.command = Pick(rng, commands);
        s.players.push_back(Rough(rival));
      }
    }
  }
}

}  // namespace zarvik::sim
