#pragma once
// Screenshots of real windows as a user sees them: the window's rectangle copied from the screen
// (so every child control and the frame are in it), written as a PNG file by the picture library.
#include <windows.h>

#include <string>

namespace zarvik::wintest {

// Brings the window to the front, waits until it has painted, and writes it to `path`;
// an error text, or "" on success.
std::string Screenshot(HWND window, const std::string& path);

}  // namespace zarvik::wintest
