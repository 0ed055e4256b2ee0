#include "gui/containers_picture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <array>

namespace zarvik::gui {
namespace {

using view::ContainerFrame;
using view::kFrameWidth;
using view::kFrameX;
using view::kSlot;
using view::kTitleHeight;

QPoint At(view::Point point) { return {point.x, point.y}; }

void DrawWindow(QPainter& p, const ContainerFrame& frame) {
  const QRect outer(kFrameX, frame.top, kFrameWidth, frame.Height());
  p.fillRect(outer, QColor(58, 58, 58));
  p.setBrush(Qt::NoBrush);
  p.setPen(QColor(110, 110, 110));
  p.drawRect(outer.adjusted(0, 0, -1, -1));
  QLinearGradient bar(0, frame.top, 0, frame.top + kTitleHeight);
  bar.setColorAt(0, QColor(96, 96, 96));
  bar.setColorAt(1, QColor(64, 64, 64));
  const QRect title_bar(kFrameX + 1, frame.top + 1, kFrameWidth - 2, kTitleHeight - 1);
  p.fillRect(title_bar, bar);
  QFont font = p.font();
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(200, 200, 200));
  p.drawText(title_bar.adjusted(18, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
             QString::fromUtf8(frame.title.data(), static_cast<int>(frame.title.size())));
  // The small container icon and the window's two buttons.
  p.fillRect(kFrameX + 4, frame.top + 3, 9, 9, QColor(130, 90, 50));
  for (int i = 0; i < 2; ++i) {
    const QRect button(kFrameX + kFrameWidth - 13 - i * 12, frame.top + 3, 9, 9);
    p.fillRect(button, QColor(80, 80, 80));
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(150, 150, 150));
    p.drawRect(button.adjusted(0, 0, -1, -1));
  }
  for (int i = 0; i < frame.rows * 4; ++i) {
    const QRect slot(At(frame.Slot(i)), QSize(kSlot, kSlot));
    p.fillRect(slot, QColor(34, 34, 34));
    p.setPen(QColor(20, 20, 20));
    p.drawLine(slot.topLeft(), slot.topRight());
    p.drawLine(slot.topLeft(), slot.bottomLeft());
    p.setPen(QColor(84, 84, 84));
    p.drawLine(slot.bottomLeft(), slot.bottomRight());
    p.drawLine(slot.topRight(), slot.bottomRight());
  }
}

void DrawCrystalCoins(QPainter& p, QPoint at) {
  const std::array<QPoint, 4> coins = {QPoint(9, 17), QPoint(17, 15), QPoint(12, 10),
                                       QPoint(19, 8)};
  for (QPoint offset : coins) {
    const QPointF centre = at + offset;
    QRadialGradient shine(centre - QPointF(2, 2), 7);
    shine.setColorAt(0, QColor(220, 250, 255));
    shine.setColorAt(0.5, QColor(70, 180, 230));
    shine.setColorAt(1, QColor(20, 80, 150));
    p.setBrush(shine);
    p.setPen(QColor(10, 50, 100));
    p.drawEllipse(centre, 6.5, 5.5);
  }
  QFont font = p.font();
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(235, 235, 235));
  p.drawText(
      QRect(at, QSize(kSlot - 1, kSlot - 1)), Qt::AlignRight | Qt::AlignBottom,
      QString::fromLatin1(view::kCoinCount.data(), static_cast<int>(view::kCoinCount.size())));
}

void DrawBrownBackpack(QPainter& p, QPoint at) {
  p.setPen(QColor(50, 28, 10));
  p.setBrush(QColor(128, 78, 36));
  p.drawRoundedRect(QRectF(at + QPointF(7, 8), QSizeF(18, 20)), 4, 4);
  p.setBrush(QColor(150, 96, 48));
  p.drawRoundedRect(QRectF(at + QPointF(8, 6), QSizeF(16, 9)), 3, 3);
  p.setBrush(QColor(100, 60, 26));
  p.drawRect(QRectF(at + QPointF(10, 19), QSizeF(12, 6)));
  p.setBrush(QColor(200, 170, 60));
  p.drawRect(QRectF(at + QPointF(15, 13), QSizeF(2, 3)));
}

void DrawLocker(QPainter& p, QPoint at) {
  p.setPen(QColor(40, 24, 8));
  p.setBrush(QColor(112, 70, 30));
  p.drawRect(QRectF(at + QPointF(5, 4), QSizeF(22, 25)));
  p.setBrush(QColor(90, 54, 22));
  p.drawRect(QRectF(at + QPointF(8, 7), QSizeF(16, 19)));
  p.setPen(QColor(40, 24, 8));
  p.drawLine(at + QPoint(16, 7), at + QPoint(16, 26));
  p.setBrush(QColor(190, 190, 170));
  p.drawEllipse(at + QPointF(14, 16), 1.2, 1.2);
  p.drawEllipse(at + QPointF(18, 16), 1.2, 1.2);
}

void DrawDie(QPainter& p, QPoint at) {
  const QRectF face(at + QPointF(7, 7), QSizeF(18, 18));
  p.setPen(QColor(90, 90, 90));
  p.setBrush(QColor(240, 240, 235));
  p.drawRoundedRect(face, 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 30));
  const std::array<QPointF, 5> pips = {QPointF(4.5, 4.5), QPointF(13.5, 4.5), QPointF(9, 9),
                                       QPointF(4.5, 13.5), QPointF(13.5, 13.5)};
  for (QPointF pip : pips) p.drawEllipse(face.topLeft() + pip, 1.7, 1.7);
}

void DrawNumber(QPainter& p, QPoint at, const QString& number) {
  QFont font = p.font();
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(at, QSize(16, 16)), Qt::AlignCenter, number);
}

}  // namespace

QImage DrawContainersPicture() {
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
  image.fill(QColor(24, 24, 24));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  const view::ContainersPicture& panel = view::ContainersPanel();
  for (const ContainerFrame& frame : panel.frames) DrawWindow(p, frame);
  for (const view::PlacedItem& placed : panel.items) {
    switch (placed.item) {
      case view::PictureItem::CrystalCoins:
        DrawCrystalCoins(p, At(placed.at));
        break;
      case view::PictureItem::BrownBackpack:
        DrawBrownBackpack(p, At(placed.at));
        break;
      case view::PictureItem::Locker:
        DrawLocker(p, At(placed.at));
        break;
      case view::PictureItem::Die:
        DrawDie(p, At(placed.at));
        break;
    }
  }
  for (const view::PictureNumber& number : panel.numbers) {
    DrawNumber(p, At(number.at),
               QString::fromLatin1(number.text.data(), static_cast<int>(number.text.size())));
  }
  p.end();
  return image;
}

}  // namespace zarvik::gui
