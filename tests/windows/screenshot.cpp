#include "screenshot.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "picture/png.h"

namespace zarvik::wintest {
namespace {

// The screen's BGRA pixels as the picture library's RGBA canvas, every pixel opaque.
picture::Canvas ToCanvas(int width, int height, const std::vector<uint8_t>& bgra) {
  picture::Canvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
      canvas.Plot(x, y, {p[2], p[1], p[0], 255});
    }
  }
  return canvas;
}

// The screen's pixels under the rectangle, as BGRA.
std::vector<uint8_t> Capture(const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  std::vector<uint8_t> pixels(
      static_cast<const uint8_t*>(bits),
      static_cast<const uint8_t*>(bits) + static_cast<size_t>(width) * height * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace

std::string Screenshot(HWND window, const std::string& path) {
  if (!IsWindow(window)) return "no such window";
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(window);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  RECT rect;
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return "the window has no size";
  // The other process paints in its own time, and Wine puts a window's picture on the screen
  // some 50 ms after it is drawn: the shot is taken once two looks 150 ms apart see the same
  // picture (looking on for at most 10 s).
  std::vector<uint8_t> pixels = Capture(rect), previous;
  const ULONGLONG end = GetTickCount64() + 10000;
  do {
    Sleep(150);
    previous.swap(pixels);
    pixels = Capture(rect);
  } while (pixels != previous && GetTickCount64() < end);
  const std::vector<uint8_t> png = picture::EncodePng(ToCanvas(width, height, pixels));
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot write " + path;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  std::fclose(file);
  return written ? "" : "cannot write " + path;
}

}  // namespace zarvik::wintest
