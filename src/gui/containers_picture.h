#pragma once
// The help window's picture of the client's container panel, drawn with QPainter from the view
// layer's geometry.
#include <QImage>

#include "view/containers_plan.h"

namespace zarvik::gui {

using view::kPictureHeight;
using view::kPictureWidth;

// 187 x 242 pixels, 24-bit colour.
QImage DrawContainersPicture();

}  // namespace zarvik::gui
