#pragma once
// The History page's chart of the stand's money: one point per round that took a stake, the
// main container's money when the round ended, against the time it was played. Drawn with
// QPainter from the view layer's plot, so the program needs no chart module on any platform.
#include <QPolygonF>
#include <QWidget>
#include <deque>
#include <vector>

#include "app/ledger.h"
#include "view/history_texts.h"
#include "view/money_plot.h"

namespace zarvik::gui {

class MoneyChart : public QWidget {
 public:
  explicit MoneyChart(QWidget* parent = nullptr);

  void SetCurve(const std::deque<app::MoneyPoint>& curve);
  int PointCount() const { return static_cast<int>(points_.size()); }
  const std::vector<app::MoneyPoint>& Points() const { return points_; }

  // The points as drawn into `area` (see view::Plot).
  QPolygonF Plot(const QRectF& area) const;

  QSize sizeHint() const override { return {360, 180}; }
  QSize minimumSizeHint() const override { return {160, 90}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF PlotArea() const;
  void DrawAxes(QPainter& painter, const QRectF& area, const view::MoneyRange& money) const;

  std::vector<app::MoneyPoint> points_;
};

}  // namespace zarvik::gui
