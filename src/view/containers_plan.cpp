#include "view/containers_plan.h"

namespace zarvik::view {

const ContainersPicture& ContainersPanel() {
  static const ContainersPicture picture = [] {
    const ContainerFrame bag{"Bag", 2, 2};
    const ContainerFrame field{"Browse Field", bag.top + bag.Height() + 4, 1};
    const ContainerFrame counter{"Browse Field", field.top + field.Height() + 4, 2};
    const int numbers_x = kFrameX + kFrameWidth + 10;
    const Point in_slot = bag.Slot(2);
    ContainersPicture p;
    p.frames = {bag, field, counter};
    p.items = {{PictureItem::CrystalCoins, bag.Slot(0)},
               {PictureItem::BrownBackpack, bag.Slot(1)},
               {PictureItem::Locker, field.Slot(0)},
               {PictureItem::Die, field.Slot(1)}};
    p.numbers = {{"1", {numbers_x, bag.top}},
                 {"2", {in_slot.x + 8, in_slot.y + 8}},
                 {"3", {numbers_x, field.top}},
                 {"4", {numbers_x, counter.top}}};
    return p;
  }();
  return picture;
}

}  // namespace zarvik::view
