#include "win/tibia/window.h"

#include <exception>

#include "win/tibia/send_routine.h"
#include "win/tibia/tibia_app.h"

namespace zarvik::win::tibia {
namespace {

TibiaApp* AppOf(HWND window) {
  return reinterpret_cast<TibiaApp*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

LRESULT Paint(HWND window, TibiaApp& app) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  app.OnPaint(dc, area);
  EndPaint(window, &paint);
  return 0;
}

// No exception may leave the window procedure: it would have to unwind through the system's
// frames (DispatchMessage), which this compiler's exceptions cannot do. The client reports it
// and ends, as a crashed client would.
template <typename Handler>
LRESULT Guarded(HWND window, TibiaApp& app, Handler&& handler) {
  try {
    return handler();
  } catch (const std::exception& e) {
    app.OnFailure(e.what());
  } catch (...) {
    app.OnFailure("unknown exception");
  }
  DestroyWindow(window);
  return 0;
}

LRESULT Dispatch(HWND window, TibiaApp& app, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      app.OnInput(message, wparam, lparam);
      return 0;
    case kWmSendOutgoing:
      return app.OnSendRoutine();
    case WM_TIMER:
      if (wparam == kSyncTimer) app.OnTick();
      return 0;
    case WM_PAINT:
      return Paint(window, app);
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  TibiaApp* app = AppOf(window);
  if (message == WM_DESTROY) {
    PostQuitMessage(app != nullptr && app->Failed() ? 3 : 0);
    return 0;
  }
  if (app == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  return Guarded(window, *app, [&] { return Dispatch(window, *app, message, wparam, lparam); });
}

}  // namespace

HWND CreateClientWindow(HINSTANCE instance, TibiaApp& app, const platform::Rect& rect) {
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = kWindowClass;
  if (RegisterClassA(&window_class) == 0) return nullptr;
  return CreateWindowExA(0, kWindowClass, "Tibia", WS_OVERLAPPEDWINDOW, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, instance,
                         &app);
}

}  // namespace zarvik::win::tibia
