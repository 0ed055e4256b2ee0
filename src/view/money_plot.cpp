#include "view/money_plot.h"

#include <algorithm>
#include <cstdio>

namespace zarvik::view {
namespace {

// Where `value` of [low, high] falls between `from` and `to`; the middle for an empty range.
double Scale(double value, double low, double high, double from, double to) {
  if (high <= low) return (from + to) / 2;
  return from + (value - low) / (high - low) * (to - from);
}

}  // namespace

MoneyRange RangeOf(const std::vector<app::MoneyPoint>& points) {
  MoneyRange range;
  if (points.empty()) return range;
  auto [low, high] = std::minmax_element(
      points.begin(), points.end(), [](auto& a, auto& b) { return a.main_money < b.main_money; });
  range.low = low->main_money;
  range.high = high->main_money;
  return range;
}

std::vector<PlotPoint> Plot(const std::vector<app::MoneyPoint>& points, const PlotArea& area) {
  std::vector<PlotPoint> plot;
  if (points.empty()) return plot;
  const MoneyRange money = RangeOf(points);
  const double first = static_cast<double>(points.front().virtual_ms);
  const double last = static_cast<double>(points.back().virtual_ms);
  plot.reserve(points.size());
  for (const app::MoneyPoint& p : points) {
    plot.push_back({Scale(static_cast<double>(p.virtual_ms), first, last, area.left, area.right),
                    Scale(static_cast<double>(p.main_money), static_cast<double>(money.low),
                          static_cast<double>(money.high), area.bottom, area.top)});
  }
  return plot;
}

std::string ElapsedText(int64_t ms) {
  const int64_t minutes = std::max<int64_t>(ms, 0) / 60000;
  if (minutes < 60) return std::to_string(minutes) + " min";
  char rest[8];
  std::snprintf(rest, sizeof rest, "%02d", static_cast<int>(minutes % 60));
  return std::to_string(minutes / 60) + " h " + rest + " min";
}

std::string MoneyText(int64_t amount) { return std::to_string(amount) + " PC"; }

}  // namespace zarvik::view
