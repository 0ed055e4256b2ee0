#include "gui/money_chart.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace zarvik::gui {
namespace {

constexpr double kMargin = 8;
constexpr int kDotsUpTo = 60;  // fewer points than this are each marked with a dot

QString MoneyText(double amount) {
  return QString::number(static_cast<qlonglong>(amount)) + QStringLiteral(" PC");
}

// Where `value` of [low, high] falls between `from` and `to`; the middle for an empty range.
double Scale(double value, double low, double high, double from, double to) {
  if (high <= low) return (from + to) / 2;
  return from + (value - low) / (high - low) * (to - from);
}

}  // namespace

MoneyChart::MoneyChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MoneyChart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MoneyChart::SetCurve(const std::deque<app::MoneyPoint>& curve) {
  points_.assign(curve.begin(), curve.end());
  update();
}

MoneyChart::Range MoneyChart::MoneyRange() const {
  Range range;
  if (points_.empty()) return range;
  auto [low, high] = std::minmax_element(
      points_.begin(), points_.end(), [](auto& a, auto& b) { return a.main_money < b.main_money; });
  range.low = static_cast<double>(low->main_money);
  range.high = static_cast<double>(high->main_money);
  return range;
}

QPolygonF MoneyChart::Plot(const QRectF& area) const {
  QPolygonF polygon;
  if (points_.empty()) return polygon;
  const Range money = MoneyRange();
  const double first = static_cast<double>(points_.front().virtual_ms);
  const double last = static_cast<double>(points_.back().virtual_ms);
  polygon.reserve(static_cast<int>(points_.size()));
  for (const app::MoneyPoint& p : points_) {
    const double x =
        Scale(static_cast<double>(p.virtual_ms), first, last, area.left(), area.right());
    const double y =
        Scale(static_cast<double>(p.main_money), money.low, money.high, area.bottom(), area.top());
    polygon << QPointF(x, y);
  }
  return polygon;
}

QRectF MoneyChart::PlotArea() const {
  const QFontMetrics metrics = fontMetrics();
  const Range money = MoneyRange();
  const double label = std::max(metrics.horizontalAdvance(MoneyText(money.high)),
                                metrics.horizontalAdvance(MoneyText(money.low)));
  const double line = metrics.height();
  return QRectF(QPointF(kMargin + label + 6, kMargin + line + 4),
                QPointF(width() - kMargin - 4, height() - kMargin - line - 4));
}

void MoneyChart::DrawAxes(QPainter& painter, const QRectF& area, const Range& money) const {
  const QFontMetrics metrics = fontMetrics();
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QPointF(kMargin, kMargin + metrics.ascent()),
                   QStringLiteral("Money in the main container"));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(area);
  painter.setPen(palette().color(QPalette::Text));
  const auto y_label = [&](double amount, double y) {
    const QString text = MoneyText(amount);
    painter.drawText(
        QPointF(area.left() - 6 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2.0 - 1),
        text);
  };
  y_label(money.high, area.top());
  if (money.high > money.low) y_label(money.low, area.bottom());
  const double base = area.bottom() + metrics.ascent() + 4;
  painter.drawText(QPointF(area.left(), base), QStringLiteral("0 min"));
  const QString elapsed = ElapsedText(points_.back().virtual_ms - points_.front().virtual_ms);
  painter.drawText(QPointF(area.right() - metrics.horizontalAdvance(elapsed), base), elapsed);
}

void MoneyChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  if (points_.empty()) {
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No rounds played yet"));
    return;
  }
  const QRectF area = PlotArea();
  if (area.width() < 2 || area.height() < 2) return;
  DrawAxes(painter, area, MoneyRange());

  const QPolygonF plot = Plot(area);
  painter.setRenderHint(QPainter::Antialiasing);
  // The money the stand had after its first round, as a line to read gains and losses against.
  painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
  painter.drawLine(QPointF(area.left(), plot.front().y()), QPointF(area.right(), plot.front().y()));
  painter.setPen(QPen(QColor(0, 90, 200), 1.5));
  painter.drawPolyline(plot);
  if (plot.size() < kDotsUpTo) {
    painter.setBrush(QColor(0, 90, 200));
    for (const QPointF& point : plot) painter.drawEllipse(point, 2.0, 2.0);
  }
}

QString ElapsedText(int64_t ms) {
  const int64_t minutes = std::max<int64_t>(ms, 0) / 60000;
  if (minutes < 60) return QString::number(static_cast<qlonglong>(minutes)) + " min";
  return QString::number(static_cast<qlonglong>(minutes / 60)) + " h " +
         QString::number(static_cast<qlonglong>(minutes % 60)).rightJustified(2, QLatin1Char('0')) +
         " min";
}

}  // namespace zarvik::gui
