#include "win/gui/money_chart.h"

#include <algorithm>
#include <string>

#include "view/money_plot.h"
#include "win/gui/control_ids.h"
#include "win/gui/window_base.h"

namespace zarvik::win::gui {
namespace {

const COLORREF kCurve = RGB(0, 90, 200);

void Text(HDC dc, int x, int y, const std::string& text) {
  TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

int TextWidth(HDC dc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

}  // namespace

MoneyChart::MoneyChart(HWND parent, int id, const Metrics& metrics) : metrics_(metrics) {
  RegisterWindowClass(kChartClass, Procedure, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  hwnd_ = CreateWindowExA(WS_EX_CLIENTEDGE, kChartClass, "", WS_CHILD, 0, 0, 0, 0, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void MoneyChart::SetCurve(const std::deque<app::MoneyPoint>& curve) {
  points_.assign(curve.begin(), curve.end());
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT CALLBACK MoneyChart::Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<MoneyChart*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (message == WM_PAINT && self) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    self->Paint(dc, client);
    EndPaint(hwnd, &paint);
    return 0;
  }
  return DefWindowProcA(hwnd, message, w, l);
}

void MoneyChart::Paint(HDC dc, const RECT& client) const {
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ old_font = SelectObject(dc, metrics_.Font());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const int line = metrics_.Line();
  if (points_.empty()) {
    RECT all = client;
    DrawTextA(dc, view::kChartEmpty, -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old_font);
    return;
  }
  const view::MoneyRange money = view::RangeOf(points_);
  const int margin = metrics_.Px(view::kChartMargin);
  const int label = std::max(TextWidth(dc, view::MoneyText(money.high)),
                             TextWidth(dc, view::MoneyText(money.low)));
  const RECT area{margin + label + 6, margin + line + 4, client.right - margin - 4,
                  client.bottom - margin - line - 4};
  if (area.right - area.left < 2 || area.bottom - area.top < 2) {
    SelectObject(dc, old_font);
    return;
  }
  Text(dc, margin, margin, view::kChartTitle);
  HPEN frame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old_pen = SelectObject(dc, frame);
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, area.left, area.top, area.right + 1, area.bottom + 1);
  const auto y_label = [&](int64_t amount, int y) {
    const std::string text = view::MoneyText(amount);
    Text(dc, area.left - 6 - TextWidth(dc, text), y - line / 2, text);
  };
  y_label(money.high, area.top);
  if (money.high > money.low) y_label(money.low, area.bottom);
  Text(dc, area.left, area.bottom + 4, view::ElapsedText(0));
  const std::string elapsed =
      view::ElapsedText(points_.back().virtual_ms - points_.front().virtual_ms);
  Text(dc, area.right - TextWidth(dc, elapsed), area.bottom + 4, elapsed);

  const std::vector<view::PlotPoint> plot =
      view::Plot(points_, {static_cast<double>(area.left), static_cast<double>(area.top),
                           static_cast<double>(area.right), static_cast<double>(area.bottom)});
  // The money the stand had after its first round, as a line to read gains and losses against.
  HPEN dashed = CreatePen(PS_DOT, 1, GetSysColor(COLOR_BTNSHADOW));
  SelectObject(dc, dashed);
  const int base = static_cast<int>(plot.front().y + 0.5);
  MoveToEx(dc, area.left, base, nullptr);
  LineTo(dc, area.right, base);
  HPEN curve = CreatePen(PS_SOLID, metrics_.Px(2), kCurve);
  SelectObject(dc, curve);
  std::vector<POINT> points;
  points.reserve(plot.size());
  for (const view::PlotPoint& p : plot) {
    points.push_back({static_cast<LONG>(p.x + 0.5), static_cast<LONG>(p.y + 0.5)});
  }
  Polyline(dc, points.data(), static_cast<int>(points.size()));
  if (static_cast<int>(points.size()) < view::kChartDotsUpTo) {
    HBRUSH dot = CreateSolidBrush(kCurve);
    SelectObject(dc, dot);
    const int r = metrics_.Px(2);
    for (const POINT& p : points) Ellipse(dc, p.x - r, p.y - r, p.x + r + 1, p.y + r + 1);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(dot);
  }
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_font);
  DeleteObject(frame);
  DeleteObject(dashed);
  DeleteObject(curve);
}

}  // namespace zarvik::win::gui
