#include "app/tcore.h"
#include "view/window_list.h"
#include "win/gui/control_ids.h"
#include "win/gui/small_windows.h"

namespace zarvik::win::gui {
namespace {

// The memo keeps the log's own bound; it drops the oldest lines in steps, not one per line.
constexpr size_t kDropStep = 1000;

}  // namespace

LogWindow::LogWindow(app::Tcore& core, const Metrics& metrics, HWND owner)
    : core_(core), metrics_(metrics) {
  const view::WindowPlan& plan = view::PlanOf(view::ProgramWindow::DebugLog);
  Create(plan.object_name, plan.title, WS_OVERLAPPEDWINDOW, 0, owner);
  // The window shows the log; it is not a second copy to edit, so it can be read and copied only.
  memo_ = Edit(MakeControl(hwnd_, "EDIT",
                           WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                               ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_TABSTOP,
                           FixedControlId(plan.window, view::kLogMemo), "", WS_EX_CLIENTEDGE));
  memo_.SetLimit(0);
  memo_.LeaveDialogKeys();
  save_ = Control(MakeControl(hwnd_, "BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                              FixedControlId(plan.window, view::kLogSave),
                              view::FixedCaption(plan.window, view::kLogSave)));
  clear_ = Control(MakeControl(hwnd_, "BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                               FixedControlId(plan.window, view::kLogClear),
                               view::FixedCaption(plan.window, view::kLogClear)));
  for (const Control& c : {Control(memo_), save_, clear_}) c.SetFont(metrics.Font());
  SetClientSize(metrics.Px(view::kLogWidth), metrics.Px(view::kLogHeight));
  Layout();
  ShowAllLines();
  listener_ = core_.log().AddListener([this](const std::string& line) {
    memo_.Append((lines_ ? "\r\n" : "") + line);
    if (++lines_ > model::DebugLog::kMaxLines + kDropStep) {
      memo_.DropLines(static_cast<int>(kDropStep));
      lines_ -= kDropStep;
    }
  });
}

LogWindow::~LogWindow() { core_.log().RemoveListener(listener_); }

void LogWindow::Layout() {
  RECT client;
  GetClientRect(hwnd_, &client);
  const int m = metrics_.Px(8), button = metrics_.Px(80), height = metrics_.Px(25);
  memo_.Move(m, m, client.right - 2 * m, client.bottom - 3 * m - height);
  save_.Move(m, client.bottom - m - height, button, height);
  clear_.Move(2 * m + button, client.bottom - m - height, button, height);
}

void LogWindow::ShowAllLines() {
  std::string text;
  const auto& lines = core_.log().Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  lines_ = lines.size();
  memo_.SetText(text);
}

void LogWindow::Refresh() { SetShown(core_.DebugWindowVisible()); }

LRESULT LogWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(w) != BN_CLICKED) break;
      if (reinterpret_cast<HWND>(l) == save_.hwnd()) {
        core_.DebugSave();
        return 0;
      }
      if (reinterpret_cast<HWND>(l) == clear_.hwnd()) {
        core_.DebugClear();
        ShowAllLines();
        return 0;
      }
      break;
    case WM_SIZE:
      if (memo_) Layout();
      return 0;
    case WM_CLOSE:
      core_.ShowDebugWindow(false);
      Close();
      return 0;
    default:
      break;
  }
  return WindowBase::Handle(message, w, l);
}

}  // namespace zarvik::win::gui
