#include "platform/win32/clock.h"

#include <algorithm>

#include "platform/win32/windows_api.h"

namespace zarvik::platform::win32 {
namespace {

constexpr int64_t kLongestSingleSleepMs = 0x7FFFFFFF;

}  // namespace

LocalTime Win32Clock::Now() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return LocalTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

int64_t Win32Clock::MonotonicMs() { return static_cast<int64_t>(GetTickCount64()); }

void Win32Clock::Sleep(int64_t ms) {
  while (ms > 0) {
    int64_t piece = std::min(ms, kLongestSingleSleepMs);
    ::Sleep(static_cast<DWORD>(piece));
    ms -= piece;
  }
}

}  // namespace zarvik::platform::win32
