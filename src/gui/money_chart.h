#pragma once
// A line chart of the stand's money over the session: one point per round that took a stake,
// the main container's money when the round ended, against the time it was played. Drawn with
// QPainter, so the program needs no chart module on any platform.
#include <QPolygonF>
#include <QWidget>
#include <deque>
#include <vector>

#include "app/ledger.h"

namespace zarvik::gui {

class MoneyChart : public QWidget {
 public:
  explicit MoneyChart(QWidget* parent = nullptr);

  void SetCurve(const std::deque<app::MoneyPoint>& curve);
  int PointCount() const { return static_cast<int>(points_.size()); }
  const std::vector<app::MoneyPoint>& Points() const { return points_; }

  // The points as drawn into `area`: time runs to the right, more money stands higher. A
  // single point, or a flat curve, sits in the middle of the area.
  QPolygonF Plot(const QRectF& area) const;

  QSize sizeHint() const override { return {360, 180}; }
  QSize minimumSizeHint() const override { return {160, 90}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Range {
    double low = 0;
    double high = 0;
  };
  Range MoneyRange() const;
  QRectF PlotArea() const;
  void DrawAxes(QPainter& painter, const QRectF& area, const Range& money) const;

  std::vector<app::MoneyPoint> points_;
};

// Minutes as the chart's time axis shows them: "45 min", "2 h 05 min".
QString ElapsedText(int64_t ms);

}  // namespace zarvik::gui
