#include "win/gui/window_base.h"

#include <algorithm>

#include "win/gui/control_ids.h"

namespace zarvik::win::gui {
namespace {

constexpr int kIconResource = 1;
const HBRUSH kButtonFace = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);

LRESULT CALLBACK PageProcedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
      return SendMessageA(GetAncestor(hwnd, GA_ROOT), message, w, l);
    default:
      return DefWindowProcA(hwnd, message, w, l);
  }
}

}  // namespace

HICON ProgramIcon() {
  static HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIconResource));
  return icon;
}

void RegisterWindowClass(const char* window_class, WNDPROC procedure, HBRUSH background) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExA(GetModuleHandleA(nullptr), window_class, &existing)) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hIcon = ProgramIcon();
  wc.hIconSm = ProgramIcon();
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = background;
  wc.lpszClassName = window_class;
  RegisterClassExA(&wc);
}

HWND MakePage(HWND parent, int id) {
  RegisterWindowClass(kPageClass, PageProcedure, kButtonFace);
  return CreateWindowExA(WS_EX_CONTROLPARENT, kPageClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0,
                         0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

WindowBase::~WindowBase() {
  if (hwnd_) {
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void WindowBase::Create(std::string_view window_class, std::string_view title, DWORD style,
                        DWORD ex_style, HWND owner) {
  const std::string name(window_class), caption(title);
  RegisterWindowClass(name.c_str(), Procedure, kButtonFace);
  CreateWindowExA(ex_style | WS_EX_CONTROLPARENT, name.c_str(), caption.c_str(), style,
                  CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, owner, nullptr, GetModuleHandleA(nullptr),
                  this);
}

void WindowBase::SetClientSize(int width, int height) {
  RECT rect{0, 0, width, height};
  AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_EXSTYLE)));
  SetWindowPos(hwnd_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowBase::Open() {
  if (!placed_) PlaceBesideOwner();
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
}

void WindowBase::Close() { ShowWindow(hwnd_, SW_HIDE); }

void WindowBase::PlaceBesideOwner() {
  placed_ = true;
  HWND owner = GetWindow(hwnd_, GW_OWNER);
  if (!owner) return;  // the main window: where the system puts it
  RECT main, self;
  GetWindowRect(owner, &main);
  GetWindowRect(hwnd_, &self);
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  if (!GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &screen)) return;
  const RECT work = screen.rcWork;
  const int width = self.right - self.left, height = self.bottom - self.top;
  // To the right of the main window, else to its left, else as far right as the screen allows;
  // level with its top, inside the screen.
  int x = main.right;
  if (x + width > work.right) x = main.left - width;
  if (x < work.left) x = std::max<int>(work.left, work.right - width);
  const int y = std::clamp<int>(main.top, work.top, std::max<int>(work.top, work.bottom - height));
  SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowBase::SetShown(bool shown) {
  if (shown && !IsWindowVisible(hwnd_)) {
    Open();
  } else if (!shown && IsWindowVisible(hwnd_)) {
    Close();
  }
}

LRESULT WindowBase::Handle(UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcA(hwnd_, message, w, l);
}

LRESULT CALLBACK WindowBase::Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTA*>(l)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, message, w, l);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcA(hwnd, message, w, l);
  }
  return self->Handle(message, w, l);
}

}  // namespace zarvik::win::gui
