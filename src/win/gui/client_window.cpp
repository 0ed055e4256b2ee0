#include "app/tcore.h"
#include "view/window_list.h"
#include "win/gui/control_ids.h"
#include "win/gui/small_windows.h"

namespace zarvik::win::gui {

ClientWindow::ClientWindow(app::Tcore& core, const Metrics& metrics, HWND owner) : core_(core) {
  const view::WindowPlan& plan = view::PlanOf(view::ProgramWindow::SelectClient);
  Create(plan.object_name, plan.title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW,
         owner);
  list_ = ListBox(MakeControl(
      hwnd_, "LISTBOX", WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
      FixedControlId(plan.window, view::kClientList), "", WS_EX_CLIENTEDGE));
  refresh_ = Control(MakeControl(hwnd_, "BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                 FixedControlId(plan.window, view::kClientRefresh),
                                 view::FixedCaption(plan.window, view::kClientRefresh)));
  for (const Control& c : {Control(list_), refresh_}) c.SetFont(metrics.Font());
  const int m = metrics.Px(8), width = metrics.Px(340), list_height = metrics.Px(160);
  list_.Move(m, m, width, list_height);
  refresh_.Move(m, m + list_height + m, width, metrics.Px(25));
  SetClientSize(width + 2 * m, list_height + metrics.Px(25) + 3 * m);
  // A click on an entry chooses it, as Enter does (the dialog keys come as IDOK). Moving through
  // the list with the arrow keys does not: attaching to each client passed on the way would be a
  // surprise.
  SetWindowLongPtrA(list_.hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  list_procedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      list_.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClientWindow::ListProcedure)));
  Refresh();
}

LRESULT CALLBACK ClientWindow::ListProcedure(HWND list, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<ClientWindow*>(GetWindowLongPtrA(list, GWLP_USERDATA));
  const LRESULT result = CallWindowProcA(self->list_procedure_, list, message, w, l);
  if (message == WM_LBUTTONUP && self->list_.Selection() >= 0) self->Choose();
  return result;
}

void ClientWindow::Choose() { core_.ChooseClient(list_.Selection()); }

void ClientWindow::Refresh() {
  const std::vector<std::string>& entries = core_.klienty().listClients();
  // Rebuild only when the entries changed: the list may be refreshed from inside its own click.
  if (entries != shown_) {
    shown_ = entries;
    list_.Clear();
    for (const std::string& entry : entries) list_.Add(entry);
  }
  SetShown(core_.klienty().Visible());
}

LRESULT ClientWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: {
      const bool refresh = reinterpret_cast<HWND>(l) == refresh_.hwnd() && HIWORD(w) == BN_CLICKED;
      // Enter: the focused button, else the entry chosen in the list.
      const bool enter = LOWORD(w) == IDOK && l == 0;
      if (refresh || (enter && GetFocus() == refresh_.hwnd())) {
        core_.RefreshClients();
      } else if (enter && list_.Selection() >= 0) {
        Choose();
      } else if (LOWORD(w) == IDCANCEL && l == 0) {
        Handle(WM_CLOSE, 0, 0);  // Escape
      } else {
        break;
      }
      return 0;
    }
    case WM_SETFOCUS:
      // The window opens, or comes back, with the keys in the list.
      SetFocus(list_.hwnd());
      return 0;
    case WM_CLOSE:
      // Closing without a choice leaves "Start" enabled; pressing it shows the list again.
      core_.klienty().Hide();
      Close();
      return 0;
    default:
      break;
  }
  return WindowBase::Handle(message, w, l);
}

}  // namespace zarvik::win::gui
