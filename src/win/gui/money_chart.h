#pragma once
// The History page's chart of the stand's money, drawn with GDI from the view layer's plot.
#include <windows.h>

#include <deque>
#include <vector>

#include "app/ledger.h"
#include "win/gui/metrics.h"

namespace zarvik::win::gui {

class MoneyChart {
 public:
  MoneyChart(HWND parent, int id, const Metrics& metrics);
  HWND hwnd() const { return hwnd_; }
  void SetCurve(const std::deque<app::MoneyPoint>& curve);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  void Paint(HDC dc, const RECT& client) const;

  const Metrics& metrics_;
  HWND hwnd_ = nullptr;
  std::vector<app::MoneyPoint> points_;
};

}  // namespace zarvik::win::gui
