#pragma once
// The client's top-level window: class "tibiaclient", its procedure handing every event to the
// TibiaApp that created it.
#include <windows.h>

#include "platform/types.h"

namespace zarvik::win::tibia {

class TibiaApp;

inline constexpr char kWindowClass[] = "tibiaclient";
inline constexpr UINT_PTR kSyncTimer = 1;
// How often the world is caught up to the wall clock and its memory mirrored.
inline constexpr UINT kSyncIntervalMs = 20;

// Creates the window (hidden) at the rectangle; nullptr on failure.
HWND CreateClientWindow(HINSTANCE instance, TibiaApp& app, const platform::Rect& rect);

}  // namespace zarvik::win::tibia
