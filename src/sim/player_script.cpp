#include "sim/player_script.h"

namespace zarvik::sim {

PlayerStep MakeStep(PlayerStep::Kind kind, int64_t delay_ms) {
  PlayerStep step;
  step.kind = kind;
  step.delay_ms = delay_ms;
  return step;
}

PlayerScript Bettor(const std::string& name, int32_t level, int64_t arrive_ms, int32_t crystal,
                    int32_t platinum, const std::string& command, bool pick_up,
                    int32_t spare_platinum) {
  using K = PlayerStep::Kind;
  PlayerScript s;
  s.name = name;
  s.level = level;
  s.arrive_ms = arrive_ms;
  s.wallet_crystal = crystal;
  s.wallet_platinum = platinum + spare_platinum;
  s.steps.push_back(MakeStep(K::kWalkToSpot, 0));
  PlayerStep lay = MakeStep(K::kLayStake, 1200);
  lay.crystal = crystal;
  lay.platinum = platinum;
  s.steps.push_back(lay);
  PlayerStep say = MakeStep(K::kSay, 1500);
  say.text = command;
  s.steps.push_back(say);
  s.steps.push_back(MakeStep(K::kAwaitResult, 0));
  if (pick_up) s.steps.push_back(MakeStep(K::kPickUp, 800));
  s.steps.push_back(MakeStep(K::kLeave, 1000));
  return s;
}

PlayerScript JunkThrower(const std::string& name, int64_t arrive_ms, int32_t item_id, int32_t count,
                         Position where) {
  using K = PlayerStep::Kind;
  PlayerScript s;
  s.name = name;
  s.level = 8;
  s.arrive_ms = arrive_ms;
  s.carried.push_back(Item{item_id, count, 0});
  PlayerStep toss = MakeStep(K::kThrow, 900);
  toss.item_id = item_id;
  toss.count = count;
  toss.where = where;
  s.steps.push_back(toss);
  s.steps.push_back(MakeStep(K::kLeave, 600));
  return s;
}

}  // namespace zarvik::sim
