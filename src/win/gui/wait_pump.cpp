#include "win/gui/wait_pump.h"

#include <windows.h>

#include <cstdio>

namespace zarvik::win::gui {
namespace {

struct Range {
  UINT first, last;
};

// Everything up to the non-client mouse (paint, close, quit, the frame's own messages), then
// the system keys and commands. The controls' own messages (EM_, BM_ from 0xB0 on), the
// client-area mouse and keys, and the timers are left queued.
constexpr Range kTaken[] = {
    {0, WM_NCXBUTTONDBLCLK},
    {WM_SYSKEYDOWN, WM_SYSDEADCHAR},
    {WM_SYSCOMMAND, WM_SYSCOMMAND},
};
// A window that never validates its area would post WM_PAINT for ever.
constexpr int kMostPerRange = 200;

}  // namespace

void PumpWhileWaiting() {
  MSG message;
  for (const Range& range : kTaken) {
    for (int i = 0;
         i < kMostPerRange && PeekMessageA(&message, nullptr, range.first, range.last, PM_REMOVE);
         ++i) {
      if (message.message == WM_QUIT) {
        std::fflush(nullptr);
        ExitProcess(static_cast<UINT>(message.wParam));
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

}  // namespace zarvik::win::gui
