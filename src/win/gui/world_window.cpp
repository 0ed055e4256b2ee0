#include "win/gui/world_window.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "model/watched_clock.h"

namespace zarvik::win::gui {
namespace {

constexpr UINT_PTR kLiveTimer = 1;

}  // namespace

WorldWindow::WorldWindow(view::PracticeWorld world, HWND owner)
    : world_(world), model_(world.client) {
  Create(view::kWorldWindowName, view::kWorldTitle,
         WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, owner);
  // The picture's usual size for the screen's DPI where the screen has room, smaller where it
  // has not; it is drawn for the client area's size, so its text stays sharp either way.
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const picture::SceneSize natural = model_.NaturalSize(dpi);
  const int screen_w = GetSystemMetrics(SM_CXSCREEN) * 9 / 10;
  const int screen_h = GetSystemMetrics(SM_CYSCREEN) * 9 / 10;
  int w = natural.width, h = natural.height;
  if (w > screen_w || h > screen_h) {
    const double scale =
        std::min(static_cast<double>(screen_w) / w, static_cast<double>(screen_h) / h);
    w = static_cast<int>(w * scale);
    h = static_cast<int>(h * scale);
  }
  SetClientSize(w, h);
  Look();
}

WorldWindow::~WorldWindow() { Watch(false); }

void WorldWindow::Look() {
  model_.Look();
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  const picture::Canvas canvas = model_.PictureFitting(std::max<LONG>(1, client.right - client.left),
                                                       std::max<LONG>(1, client.bottom - client.top));
  width_ = canvas.width();
  height_ = canvas.height();
  bgra_ = canvas.rgba();
  for (size_t i = 0; i + 3 < bgra_.size(); i += 4) std::swap(bgra_[i], bgra_[i + 2]);
  if (hwnd_ && IsWindowVisible(hwnd_)) {
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);  // paints now, without the message loop
  }
}

void WorldWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Drawn for this client area: one pixel of the picture to one of the screen; what the
  // picture's proportions leave over gets its background.
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width_), static_cast<DWORD>(height_), 0, 0, 0,
                    static_cast<UINT>(height_), bgra_.data(), &info, DIB_RGB_COLORS);
  HBRUSH background = CreateSolidBrush(
      RGB(picture::kSceneBackground.r, picture::kSceneBackground.g, picture::kSceneBackground.b));
  const RECT right{width_, 0, client.right, client.bottom};
  const RECT below{0, height_, width_, client.bottom};
  FillRect(dc, &right, background);
  FillRect(dc, &below, background);
  DeleteObject(background);
  EndPaint(hwnd_, &ps);
}

void WorldWindow::Watch(bool on) {
  if (!on) return world_.clock.SetWatcher(nullptr);
  world_.clock.SetWatcher([this](int64_t now_ms) -> std::optional<int64_t> {
    // Inside the stand's wait: a world that cannot be looked at is the stand's to find.
    try {
      Look();
    } catch (const std::exception&) {
      return std::nullopt;
    }
    return now_ms + view::WorldModel::kLookMs;
  });
}

LRESULT WorldWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers it all
    case WM_CLOSE:
      Close();
      return 0;
    case WM_SHOWWINDOW:
      if (w) {
        Look();
        SetTimer(hwnd_, kLiveTimer, static_cast<UINT>(view::WorldModel::kLiveMs), nullptr);
      } else {
        KillTimer(hwnd_, kLiveTimer);
      }
      Watch(w != 0);
      break;
    case WM_TIMER:
      if (w == kLiveTimer) {
        // Nothing may leave a window procedure by an exception.
        try {
          Look();
        } catch (const std::exception&) {
          KillTimer(hwnd_, kLiveTimer);
        }
        return 0;
      }
      break;
    default:
      break;
  }
  return WindowBase::Handle(message, w, l);
}

}  // namespace zarvik::win::gui
