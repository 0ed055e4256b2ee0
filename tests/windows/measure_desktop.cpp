// zarvik.exe itself, idle and enabled, for scripts/measure-windows.sh: it is started against the
// one running Tibia.exe, attached and enabled through its windows as a user does it, and left
// alone while the script reads its CPU time from outside. Nothing here runs during that time:
// this process sleeps, so that the wineserver's time in it is zarvik.exe's.
#include <cstdio>
#include <string>

#include "check.h"
#include "groups.h"
#include "platform/win32/windows_api.h"
#include "ui_driver.h"
#include "view/window_list.h"
#include "win/gui/control_ids.h"

namespace zarvik::wintest {
namespace {

using view::ProgramWindow;

HWND Top(DWORD pid, ProgramWindow window) {
  return ProcessWindow(pid, std::string(win::gui::WindowClass(window)).c_str());
}
HWND MainControl(DWORD pid, const char* name) {
  return ControlById(Top(pid, ProgramWindow::Main),
                     win::gui::ControlId(model::Window::Main, name));
}

// Start, the client chosen, "Enabled" ticked; what went wrong, or empty text.
std::string AttachAndEnable(DWORD pid) {
  if (!WaitUntil([&] { return Visible(Top(pid, ProgramWindow::Main)); }, 60000))
    return "no main window";
  Click(MainControl(pid, "Button1"));
  HWND list = nullptr;
  if (!WaitUntil(
          [&] {
            list = ControlById(Top(pid, ProgramWindow::SelectClient),
                               win::gui::FixedControlId(ProgramWindow::SelectClient,
                                                        view::kClientList));
            return Visible(Top(pid, ProgramWindow::SelectClient)) &&
                   SendTimed(list, LB_GETCOUNT) == 1;
          },
          15000))
    return "\"Select Tibia\" did not list one client";
  ClickAt(list, 8, static_cast<int>(SendTimed(list, LB_GETITEMHEIGHT, 0)) / 2);
  if (!WaitUntil([&] { return TextOf(MainControl(pid, "Label3")).size() > 8; }, 15000))
    return "no \"Player: \" after the click on the client";
  Click(MainControl(pid, "CheckBox5"));
  if (!WaitUntil([&] { return Checked(MainControl(pid, "CheckBox5")); }, 10000))
    return "\"Enabled\" did not stay ticked";
  return "";
}

}  // namespace

int MeasureDesktop(const std::string& exe, int64_t seconds) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string command = "\"" + exe + "\"";
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "measure-desktop: cannot start %s\n", exe.c_str());
    return 1;
  }
  const DWORD pid = process.dwProcessId;
  std::string failure = AttachAndEnable(pid);
  if (failure.empty()) {
    // The first ticks after the click settle the windows; then the script measures.
    Sleep(3000);
    std::printf("enabled\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(seconds * 1000));
    HWND box = nullptr;
    const std::string message = MessageBoxText(pid, &box);
    if (!message.empty()) failure = "a box: " + message;
    if (!Checked(MainControl(pid, "CheckBox5"))) failure += " \"Enabled\" was unticked";
  }
  if (!failure.empty()) std::fprintf(stderr, "measure-desktop: %s\n", failure.c_str());
  PostMessageA(Top(pid, ProgramWindow::Main), WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0)
    TerminateProcess(process.hProcess, 9);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return failure.empty() ? 0 : 1;
}

}  // namespace zarvik::wintest
