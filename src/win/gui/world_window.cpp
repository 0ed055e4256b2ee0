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
  Look();
  // The picture's own size where the screen has room, smaller (and scaled) where it has not.
  const int screen_w = GetSystemMetrics(SM_CXSCREEN) * 9 / 10;
  const int screen_h = GetSystemMetrics(SM_CYSCREEN) * 9 / 10;
  int w = width_, h = height_;
  if (w > screen_w || h > screen_h) {
    const double scale =
        std::min(static_cast<double>(screen_w) / w, static_cast<double>(screen_h) / h);
    w = static_cast<int>(w * scale);
    h = static_cast<int>(h * scale);
  }
  SetClientSize(w, h);
}

WorldWindow::~WorldWindow() { Watch(false); }

void WorldWindow::Look() {
  model_.Look();
  const picture::Canvas canvas = model_.Picture();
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
  const int w = client.right - client.left, h = client.bottom - client.top;
  SetStretchBltMode(dc, w < width_ ? HALFTONE : COLORONCOLOR);
  StretchDIBits(dc, 0, 0, w, h, 0, 0, width_, height_, bgra_.data(), &info, DIB_RGB_COLORS,
                SRCCOPY);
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
