#pragma once
// The help window's picture of the client's container panel, as geometry each shell draws in its
// own way: a "Bag" holding a stack of 20 crystal coins and the brown backpack, a "Browse Field"
// with the locker and the die in its second slot, an empty second "Browse Field", and the white
// numbers 1 to 4 that the help text refers to.
#include <string_view>
#include <vector>

namespace zarvik::view {

inline constexpr int kPictureWidth = 187;
inline constexpr int kPictureHeight = 242;
inline constexpr int kSlot = 32;  // a slot's side
inline constexpr int kSlotGap = 2;
inline constexpr int kTitleHeight = 14;
inline constexpr int kFrameX = 4;
inline constexpr int kFrameWidth = 4 * (kSlot + kSlotGap) + 8;

struct Point {
  int x = 0;
  int y = 0;
};

// One container window of the panel: a title bar, then `rows` rows of four slots.
struct ContainerFrame {
  std::string_view title;
  int top = 0;
  int rows = 0;
  int Height() const { return kTitleHeight + rows * (kSlot + kSlotGap) + 6; }
  // The top left corner of a slot, counted row by row.
  Point Slot(int index) const {
    return {kFrameX + 5 + (index % 4) * (kSlot + kSlotGap),
            top + kTitleHeight + 3 + (index / 4) * (kSlot + kSlotGap)};
  }
};

enum class PictureItem { CrystalCoins, BrownBackpack, Locker, Die };

struct PlacedItem {
  PictureItem item;
  Point at;  // the slot's top left corner
};

// A white number in a 16 x 16 box.
struct PictureNumber {
  std::string_view text;
  Point at;
};

struct ContainersPicture {
  std::vector<ContainerFrame> frames;
  std::vector<PlacedItem> items;
  std::vector<PictureNumber> numbers;
};

const ContainersPicture& ContainersPanel();

// The count shown on the crystal coins' stack.
inline constexpr std::string_view kCoinCount = "20";

}  // namespace zarvik::view
