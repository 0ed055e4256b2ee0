#include "win/gui/metrics.h"

#include <string>

namespace zarvik::win::gui {

Metrics::Metrics() {
  HDC screen = GetDC(nullptr);
  dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font_ = CreateFontIndirectA(&metrics.lfMessageFont);
    metrics.lfMessageFont.lfWeight = FW_BOLD;
    bold_ = CreateFontIndirectA(&metrics.lfMessageFont);
  }
  if (!font_) font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (!bold_) bold_ = font_;
  HGDIOBJ old = SelectObject(screen, font_);
  TEXTMETRICA text{};
  GetTextMetricsA(screen, &text);
  average_char_ = text.tmAveCharWidth;
  line_ = text.tmHeight;
  SIZE zero{};
  GetTextExtentPoint32A(screen, "0", 1, &zero);
  digit_ = zero.cx;
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
}

Metrics::~Metrics() {
  HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
  if (bold_ && bold_ != font_) DeleteObject(bold_);
  if (font_ && font_ != stock) DeleteObject(font_);
}

SIZE Metrics::Text(std::string_view text, bool bold) const {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, Font(bold));
  const std::string copy(text);
  SIZE size{};
  GetTextExtentPoint32A(screen, copy.c_str(), static_cast<int>(copy.size()), &size);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  if (size.cy < line_) size.cy = line_;
  return size;
}

}  // namespace zarvik::win::gui
