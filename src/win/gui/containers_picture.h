#pragma once
// The help window's picture of the client's container panel, drawn with GDI from the view
// layer's geometry into a child window of its own.
#include <windows.h>

namespace zarvik::win::gui {

// A child window of view::kPictureWidth x view::kPictureHeight pixels showing the picture.
HWND MakeContainersPicture(HWND parent, int id);

// Draws the picture with its top left corner at (0, 0) of `dc`.
void DrawContainersPicture(HDC dc);

}  // namespace zarvik::win::gui
