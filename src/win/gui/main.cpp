// zarvik.exe: the desktop program on Windows. Creates the stand over the real clients of this
// machine (or, with --sim, the simulated client), its windows in their fixed order, the timers
// that drive it, and runs the message loop until the main window closes.
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tcore.h"
#include "view/host.h"
#include "view/practice_settings.h"
#include "win/gui/program_windows.h"
#include "win/gui/wait_pump.h"
#include "win/gui/win32_ui.h"

namespace {

using namespace zarvik;

void InitControls() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS |
                   ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
}

int Run(const std::vector<std::string>& args) {
  view::HostOptions options;
  if (auto error = view::ParseHostOptions(args, options)) {
    MessageBoxA(nullptr, ("zarvik: " + *error + "\n\n" + view::HostUsage()).c_str(), "zarvik",
                MB_OK | MB_ICONERROR);
    return 2;
  }
  if (options.help) {
    MessageBoxA(nullptr, view::HostUsage().c_str(), "zarvik", MB_OK);
    return 0;
  }
  InitControls();
  win::gui::Win32Ui ui;
  std::unique_ptr<view::Host> host;
  try {
    host = view::MakeHost(options);
  } catch (const std::exception& e) {
    // Without its client or its message library the stand cannot run at all.
    ui.ShowError(e.what());
    return 1;
  }
  app::Tcore core(view::DesktopServices(*host, ui));
  view::ApplyPracticeSettings(core, *host);
  core.SetWaitPump(win::gui::PumpWhileWaiting);
  bool moving = true;
  std::function<void()> nudge;
  if (host->NeedsNudges()) {
    nudge = [&host, &moving] {
      // A world that cannot move on stays put and moves at the stand's next call instead.
      if (!moving) return;
      try {
        host->Nudge();
      } catch (const std::exception&) {
        moving = false;
      }
    };
  }
  win::gui::ProgramWindows windows(core, ui, std::move(nudge));
  if (auto practice = host->Practice()) windows.AddWorld(*practice);
  ShowWindow(windows.main().hwnd(), SW_SHOWNORMAL);
  UpdateWindow(windows.main().hwnd());
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root && IsDialogMessageA(root, &message)) continue;  // Tab between controls
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::vector<std::string> args(__argv + 1, __argv + __argc);
  return Run(args);
}
