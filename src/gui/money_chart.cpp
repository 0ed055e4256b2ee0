#include "gui/money_chart.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "gui/qt_text.h"

namespace zarvik::gui {
namespace {

constexpr double kMargin = view::kChartMargin;

}  // namespace

MoneyChart::MoneyChart(QWidget* parent) : QWidget(parent) {
  setObjectName(ToQ(view::kHistoryChartName));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MoneyChart::SetCurve(const std::deque<app::MoneyPoint>& curve) {
  points_.assign(curve.begin(), curve.end());
  update();
}

QPolygonF MoneyChart::Plot(const QRectF& area) const {
  QPolygonF polygon;
  const std::vector<view::PlotPoint> plot =
      view::Plot(points_, {area.left(), area.top(), area.right(), area.bottom()});
  polygon.reserve(static_cast<int>(plot.size()));
  for (const view::PlotPoint& point : plot) polygon << QPointF(point.x, point.y);
  return polygon;
}

QRectF MoneyChart::PlotArea() const {
  const QFontMetrics metrics = fontMetrics();
  const view::MoneyRange money = view::RangeOf(points_);
  const double label = std::max(metrics.horizontalAdvance(ToQ(view::MoneyText(money.high))),
                                metrics.horizontalAdvance(ToQ(view::MoneyText(money.low))));
  const double line = metrics.height();
  return QRectF(QPointF(kMargin + label + 6, kMargin + line + 4),
                QPointF(width() - kMargin - 4, height() - kMargin - line - 4));
}

void MoneyChart::DrawAxes(QPainter& painter, const QRectF& area,
                          const view::MoneyRange& money) const {
  const QFontMetrics metrics = fontMetrics();
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QPointF(kMargin, kMargin + metrics.ascent()), ToQ(view::kChartTitle));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(area);
  painter.setPen(palette().color(QPalette::Text));
  const auto y_label = [&](int64_t amount, double y) {
    const QString text = ToQ(view::MoneyText(amount));
    painter.drawText(
        QPointF(area.left() - 6 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2.0 - 1),
        text);
  };
  y_label(money.high, area.top());
  if (money.high > money.low) y_label(money.low, area.bottom());
  const double base = area.bottom() + metrics.ascent() + 4;
  painter.drawText(QPointF(area.left(), base), ToQ(view::ElapsedText(0)));
  const QString elapsed =
      ToQ(view::ElapsedText(points_.back().virtual_ms - points_.front().virtual_ms));
  painter.drawText(QPointF(area.right() - metrics.horizontalAdvance(elapsed), base), elapsed);
}

void MoneyChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  if (points_.empty()) {
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect(), Qt::AlignCenter, ToQ(view::kChartEmpty));
    return;
  }
  const QRectF area = PlotArea();
  if (area.width() < 2 || area.height() < 2) return;
  DrawAxes(painter, area, view::RangeOf(points_));

  const QPolygonF plot = Plot(area);
  painter.setRenderHint(QPainter::Antialiasing);
  // The money the stand had after its first round, as a line to read gains and losses against.
  painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
  painter.drawLine(QPointF(area.left(), plot.front().y()), QPointF(area.right(), plot.front().y()));
  painter.setPen(QPen(QColor(0, 90, 200), 1.5));
  painter.drawPolyline(plot);
  if (plot.size() < view::kChartDotsUpTo) {
    painter.setBrush(QColor(0, 90, 200));
    for (const QPointF& point : plot) painter.drawEllipse(point, 2.0, 2.0);
  }
}

}  // namespace zarvik::gui
