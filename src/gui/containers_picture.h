#pragma once
// The help window's picture of the client's container panel, drawn by us: a "Bag" holding a
// stack of 20 crystal coins and the brown backpack, a "Browse Field" with the locker and the die
// in its second slot, an empty second "Browse Field", and the white numbers 1 to 4 that the help
// text refers to.
#include <QImage>

namespace zarvik::gui {

inline constexpr int kPictureWidth = 187;
inline constexpr int kPictureHeight = 242;

// 187 x 242 pixels, 24-bit colour.
QImage DrawContainersPicture();

}  // namespace zarvik::gui
