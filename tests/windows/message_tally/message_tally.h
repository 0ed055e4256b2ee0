#pragma once
// What message-tally.dll counts inside the program it is hooked into, in a named shared memory
// block the driver reads: every WM_ENABLE and WM_CANCELMODE sent to a window of the hooked
// thread, by receiver and message. Those two are what telling a window its enabled state sends.
#include <windows.h>

namespace zarvik::wintest {

inline constexpr const char* kTallyMemory = "Local\\zarvik-message-tally";
inline constexpr const char* kTallyHook = "TallyHook";

struct TallyRow {
  HWND window;
  UINT message;
  LONG count;
};

struct Tally {
  LONG rows;     // rows used
  LONG dropped;  // messages to receivers that found no free row
  TallyRow row[128];
};

}  // namespace zarvik::wintest
