#include "game/stake.h"

#include "client/containers.h"
#include "common/convert.h"
#include "game/custody_step.h"
#include "game/item_operations.h"
#include "game/slot_scan.h"

namespace zarvik::game {
namespace {

constexpr int32_t kCounterSlots = 2;

// The loot's order: crystal, platinum, crystal, platinum.
std::vector<CountedStack> InLootOrder(const std::vector<CountedStack>& found) {
  std::vector<CountedStack> crystal, platinum, out;
  for (const CountedStack& s : found) {
    (s.item_id == client::kCrystalCoin ? crystal : platinum).push_back(s);
  }
  for (size_t i = 0; i < crystal.size() || i < platinum.size(); ++i) {
    if (i < crystal.size()) out.push_back(crystal[i]);
    if (i < platinum.size()) out.push_back(platinum[i]);
  }
  return out;
}

}  // namespace

int64_t CoinWorth(int32_t item_id) { return item_id == client::kCrystalCoin ? 100 : 1; }

bool IsCoin(int32_t item_id) {
  return item_id == client::kCrystalCoin || item_id == client::kPlatinumCoin;
}

int64_t LootStack(Stand& stand, const RoundSettings& settings, const std::string& owner,
                  int32_t container, int32_t item_id, int32_t slot, int32_t count) {
  const int32_t target = MoveTarget(stand, settings.loot_slot);
  const int32_t number = client::ContainerNumber(stand.mem, container);
  const std::string text =
      "[" + IntToStr(number) + "] Loot " + IntToStr(item_id) + " count " + IntToStr(count);
  const int64_t seq =
      SendCoinMove(stand, owner, Place::kCounter, Place::kMain, CoinWorth(item_id) * count, text,
                   [&] { stand.out.SendMoveToContainer(number, item_id, slot, count, target); });
  stand.mem.todbg(text);
  stand.Sleep(settings.loot_delay_ms);
  return seq;
}

int64_t CountedStake::Worth() const {
  int64_t worth = 0;
  for (const CountedStack& s : stacks) worth += CoinWorth(s.item_id) * s.count;
  return worth;
}

CountedStake CountStake(Stand& stand) {
  std::vector<CountedStack> found;
  const std::string main_name = client::ContainerName(stand.mem, 0);
  for (int32_t index : {1, 2}) {
    if (client::ContainerName(stand.mem, index) == main_name) continue;
    const client::ContainerView view = client::ReadContainer(stand.mem, index);
    const int32_t last = std::min(kCounterSlots, LiveSlots(view));
    for (int32_t slot = 0; slot < last; ++slot) {
      const int32_t item = client::SlotItemId(stand.mem, view, slot);
      if (!IsCoin(item)) continue;
      const int32_t count = client::SlotCount(stand.mem, view, slot);
      found.push_back({index, item, count <= 0 ? 1 : count});
    }
  }
  return {InLootOrder(found)};
}

std::vector<int64_t> LootCounted(Stand& stand, const RoundSettings& settings,
                                 const std::string& player, const CountedStake& stake) {
  std::vector<int64_t> sent;
  for (const CountedStack& counted : stake.stacks) {
    const auto found = FindFirstSlot(
        stand, {counted.container}, [&](const client::ContainerView&, const SlotRef& s) {
          return s.item_id == counted.item_id && s.count >= counted.count;
        });
    if (!found) continue;
    sent.push_back(LootStack(stand, settings, player, counted.container, counted.item_id,
                             found->slot, counted.count));
  }
  return sent;
}

}  // namespace zarvik::game
