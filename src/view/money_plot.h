#pragma once
// The History page's money chart as numbers: one point per round that took a stake, the main
// container's money when the round ended, against the time it was played. Each shell draws the
// points and texts this gives (QPainter, GDI).
#include <cstdint>
#include <string>
#include <vector>

#include "app/ledger.h"

namespace zarvik::view {

struct PlotPoint {
  double x = 0;
  double y = 0;
  bool operator==(const PlotPoint&) const = default;
};

struct PlotArea {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct MoneyRange {
  int64_t low = 0;
  int64_t high = 0;
};
MoneyRange RangeOf(const std::vector<app::MoneyPoint>& points);

// The points as drawn into `area`: time runs to the right, more money stands higher. A single
// point, or a flat curve, sits in the middle of the area.
std::vector<PlotPoint> Plot(const std::vector<app::MoneyPoint>& points, const PlotArea& area);

// Minutes as the chart's time axis shows them: "45 min", "2 h 05 min".
std::string ElapsedText(int64_t ms);
// An amount as the chart's money axis shows it: "1200 PC".
std::string MoneyText(int64_t amount);

inline constexpr const char* kChartTitle = "Money in the main container";
inline constexpr const char* kChartEmpty = "No rounds played yet";
inline constexpr int kChartMargin = 8;
// Fewer points than this are each marked with a dot.
inline constexpr int kChartDotsUpTo = 60;

}  // namespace zarvik::view
