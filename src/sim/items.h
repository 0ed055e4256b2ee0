#pragma once
// The item types the simulated world knows, and their properties.
#include <cstdint>
#include <string>

namespace zarvik::sim {

namespace item {
inline constexpr int32_t kGoldCoin = 3031;
inline constexpr int32_t kPlatinumCoin = 3035;
inline constexpr int32_t kCrystalCoin = 3043;
inline constexpr int32_t kBag = 2853;
inline constexpr int32_t kBrownBackpack = 2854;
inline constexpr int32_t kLockerFirst = 3497;
inline constexpr int32_t kLockerLast = 3500;
inline constexpr int32_t kDepotChest = 3502;
inline constexpr int32_t kInbox = 12902;
inline constexpr int32_t kDieFirst = 5792;  // face f is 5791 + f
inline constexpr int32_t kDieLast = 5797;
inline constexpr int32_t kTool = 2949;
inline constexpr int32_t kPartyHat = 6578;
inline constexpr int32_t kJunkBone = 3115;
inline constexpr int32_t kJunkFish = 3578;
inline constexpr int32_t kJunkTorch = 2920;
}  // namespace item

// Stacks merge up to this many items.
inline constexpr int32_t kMaxStack = 100;

bool IsStackable(int32_t item_id);
bool IsLocker(int32_t item_id);
bool IsDie(int32_t item_id);
bool IsCoin(int32_t item_id);
// The worth in platinum coins of one item: 1 for a platinum coin, 100 for a crystal coin, 0
// otherwise (gold coins are not part of the stand's money and are not counted).
int64_t CoinWorth(int32_t item_id);
// Whether items of this type are containers, and how many slots a fresh one has (0 if none).
bool IsContainerItem(int32_t item_id);
int32_t DefaultCapacity(int32_t item_id);
// The weight of one item of the type, in hundredths of an oz (a coin weighs 0.10 oz).
int64_t UnitWeight(int32_t item_id);
// The title a container window of this type shows ("Bag", "Brown Backpack", "Depot Chest").
std::string ContainerTitle(int32_t item_id);

}  // namespace zarvik::sim
