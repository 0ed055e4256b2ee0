#include "app/tcore.h"
#include "view/layout_plan.h"
#include "view/window_list.h"
#include "win/gui/control_ids.h"
#include "win/gui/small_windows.h"

namespace zarvik::win::gui {

ConnecterWindow::ConnecterWindow(app::Tcore& core, const Metrics& metrics, HWND owner)
    : core_(core) {
  const view::WindowPlan& plan = view::PlanOf(view::ProgramWindow::AutoConnect);
  Create(plan.object_name, plan.title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW,
         owner);
  const auto& order = view::ConnecterOrder();
  const std::vector<view::Section> sections = view::PageSections(
      model::Window::Connecter, "", view::PageControls(model::Window::Connecter, "", &order));
  Layout layout(metrics, controls_, false);
  const int m = metrics.Px(10);
  const int width = std::max(layout.NaturalWidth(sections), metrics.Px(380));
  const int height = layout.Place(hwnd_, sections, m, m, width);
  SetClientSize(width + 2 * m, height + m);
  binding_ = std::make_unique<Binding>(core_, core_.connecter(), controls_);
  binding_->ShowAll();
}

ConnecterWindow::~ConnecterWindow() { binding_.reset(); }

LRESULT ConnecterWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: {
      HWND control = reinterpret_cast<HWND>(l);
      if (!control || !binding_) break;
      if (binding_->OnCommand(control, HIWORD(w))) return 0;
      if (control == controls_.Widget("Button1") && HIWORD(w) == BN_CLICKED) {
        core_.CheckClick();
        return 0;
      }
      break;
    }
    case WM_NOTIFY:
      if (binding_ && binding_->OnNotify(*reinterpret_cast<NMHDR*>(l))) return 0;
      break;
    case WM_CLOSE:
      Close();
      return 0;
    default:
      break;
  }
  return WindowBase::Handle(message, w, l);
}

}  // namespace zarvik::win::gui
