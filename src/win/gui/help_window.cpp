#include <algorithm>
#include <string>
#include <vector>

#include "app/help_texts.h"
#include "view/containers_plan.h"
#include "view/window_list.h"
#include "win/gui/containers_picture.h"
#include "win/gui/control_ids.h"
#include "win/gui/small_windows.h"

namespace zarvik::win::gui {
namespace {

// The widest of the lines in the edit's font; the lines are UTF-8, as the edit shows them.
int LongestLine(const Edit& edit, const std::vector<std::string>& lines) {
  HDC dc = GetDC(edit.hwnd());
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(edit.Send(WM_GETFONT)));
  int widest = 0;
  for (const std::string& line : lines) {
    const int size = static_cast<int>(line.size());
    std::wstring wide(
        static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, line.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.data(), size, wide.data(), static_cast<int>(wide.size()));
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    widest = std::max<int>(widest, extent.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(edit.hwnd(), dc);
  return widest;
}

}  // namespace

HelpWindow::HelpWindow(const Metrics& metrics, HWND owner) {
  const view::WindowPlan& plan = view::PlanOf(view::ProgramWindow::Help);
  Create(plan.object_name, "", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, owner);
  Control(hwnd_).SetWideText(plan.title);
  HWND group = MakeControl(hwnd_, "BUTTON", WS_VISIBLE | BS_GROUPBOX,
                           FixedControlId(plan.window, view::kHelpGroup), "");
  Control(group).SetWideText(view::FixedCaption(plan.window, view::kHelpGroup));
  Control(group).SetFont(metrics.Font());
  HWND picture = MakeContainersPicture(hwnd_, FixedControlId(plan.window, view::kHelpImage));
  // Can be selected, copied and scrolled, not edited.
  Edit memo(MakeControl(hwnd_, "EDIT",
                        WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                            ES_AUTOHSCROLL | WS_TABSTOP,
                        FixedControlId(plan.window, view::kHelpMemo), "", WS_EX_CLIENTEDGE));
  memo.SetFont(metrics.Font());
  memo.LeaveDialogKeys();
  std::string text;
  for (const std::string& line : app::HelpLines()) text += (text.empty() ? "" : "\r\n") + line;
  memo.SetWideText(text);

  const int m = metrics.Px(8), top = metrics.Line() + metrics.Px(10);
  // The window sizes itself to its content: every line shows whole, without scrolling.
  const int memo_width =
      std::max(metrics.AverageChar() * view::kHelpMemoChars,
               LongestLine(memo, app::HelpLines()) + 2 * metrics.AverageChar() +
                   GetSystemMetrics(SM_CXVSCROLL) + 4 * GetSystemMetrics(SM_CXEDGE));
  const int height = view::kPictureHeight;
  MoveWindow(picture, 2 * m, top, view::kPictureWidth, height, FALSE);
  memo.Move(3 * m + view::kPictureWidth, top, memo_width, height);
  const int group_width = view::kPictureWidth + memo_width + 4 * m;
  MoveWindow(group, m, m / 2, group_width, top + height + m - m / 2, FALSE);
  SetClientSize(group_width + 2 * m, top + height + 2 * m);
}

LRESULT HelpWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CLOSE) {
    Close();
    return 0;
  }
  return WindowBase::Handle(message, w, l);
}

}  // namespace zarvik::win::gui
