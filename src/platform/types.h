#pragma once
// Plain values that cross the seams to the outside world. Handles and addresses are 32-bit, as
// in the 32-bit client process the stand works with.
#include <cstdint>
#include <string>

namespace zarvik::platform {

using WindowHandle = uint32_t;  // HWND value; 0 is no window
using ProcessId = uint32_t;     // 0 is no process
using Handle = uint32_t;        // process or token handle; 0 is invalid
using Address = uint32_t;       // an address in the client process

// Process access masks used by the stand.
inline constexpr uint32_t kProcessAllAccess = 0x1F0FFF;
inline constexpr uint32_t kProcessQueryAndRead = 0x410;
// Token access: TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY.
inline constexpr uint32_t kTokenAdjustAndQuery = 0x28;
inline constexpr uint32_t kPrivilegeEnabled = 2;

// What adjusting a privilege of a token did. Windows reports a privilege that the user does not
// hold as a successful call (ERROR_NOT_ALL_ASSIGNED): the token is unchanged.
enum class PrivilegeAdjustment {
  kFailed,       // the call failed
  kNotAssigned,  // the call succeeded, but the token does not hold the privilege
  kAssigned,     // the privilege has the attributes asked for
};

// The page size of the 32-bit client's address space: memory is readable or not page by page.
inline constexpr uint32_t kPageSize = 0x1000;

// Window messages, with the Windows constants.
inline constexpr uint32_t kWmKeyDown = 0x0100;
inline constexpr uint32_t kWmKeyUp = 0x0101;
inline constexpr uint32_t kWmChar = 0x0102;
inline constexpr uint32_t kWmMouseMove = 0x0200;
inline constexpr uint32_t kWmLButtonDown = 0x0201;
inline constexpr uint32_t kWmLButtonUp = 0x0202;

// Virtual keys.
inline constexpr uint32_t kVkTab = 9;
inline constexpr uint32_t kVkReturn = 13;
inline constexpr uint32_t kVkControl = 17;
inline constexpr uint32_t kVkEscape = 27;
inline constexpr uint32_t kVkLeft = 37;
inline constexpr uint32_t kVkUp = 38;
inline constexpr uint32_t kVkRight = 39;
inline constexpr uint32_t kVkDown = 40;

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct ModuleInfo {
  std::string base_name;  // e.g. "Tibia.exe"
  Address load_address = 0;
};

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

}  // namespace zarvik::platform
