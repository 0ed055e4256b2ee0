#include "sim/items.h"

namespace zarvik::sim {

bool IsStackable(int32_t id) {
  return id == item::kGoldCoin || id == item::kPlatinumCoin || id == item::kCrystalCoin ||
         id == item::kJunkFish;
}

bool IsLocker(int32_t id) { return id >= item::kLockerFirst && id <= item::kLockerLast; }

bool IsDie(int32_t id) { return id >= item::kDieFirst && id <= item::kDieLast; }

bool IsCoin(int32_t id) {
  return id == item::kGoldCoin || id == item::kPlatinumCoin || id == item::kCrystalCoin;
}

int64_t CoinWorth(int32_t id) {
  if (id == item::kPlatinumCoin) return 1;
  if (id == item::kCrystalCoin) return 100;
  return 0;
}

bool IsContainerItem(int32_t id) { return DefaultCapacity(id) > 0; }

int32_t DefaultCapacity(int32_t id) {
  switch (id) {
    case item::kBag:
      return 8;
    case item::kBrownBackpack:
      return 20;
    case item::kDepotChest:
      return 30;
    case item::kInbox:
      return 30;
    default:
      return IsLocker(id) ? 4 : 0;
  }
}

int64_t UnitWeight(int32_t id) {
  if (IsCoin(id)) return 10;
  switch (id) {
    case item::kBag:
      return 800;
    case item::kBrownBackpack:
      return 1800;
    case item::kPartyHat:
      return 1500;
    default:
      return 100;
  }
}

std::string ContainerTitle(int32_t id) {
  switch (id) {
    case item::kBag:
      return "Bag";
    case item::kBrownBackpack:
      return "Brown Backpack";
    case item::kDepotChest:
      return "Depot Chest";
    case item::kInbox:
      return "Your Inbox";
    default:
      return IsLocker(id) ? "Locker" : "Container";
  }
}

}  // namespace zarvik::sim
