#include "gui/world_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <exception>
#include <iostream>

#include "gui/qt_text.h"
#include "model/watched_clock.h"

namespace zarvik::gui {
namespace {

QImage ToImage(const picture::Canvas& canvas) {
  const QImage view(canvas.rgba().data(), canvas.width(), canvas.height(), canvas.width() * 4,
                    QImage::Format_RGBA8888);
  return view.copy();  // the canvas goes away
}

}  // namespace

WorldWindow::WorldWindow(view::PracticeWorld world, QWidget* parent)
    : QWidget(parent, Qt::Window), world_(world), model_(world.client), timer_(new QTimer(this)) {
  setObjectName(ToQ(view::kWorldWindowName));
  setWindowTitle(ToQ(view::kWorldTitle));
  image_ = ToImage(model_.Picture());
  // The picture's own size where the screen has room, smaller where it has not; the window
  // may be resized and the picture follows, keeping its proportions.
  QSize size = image_.size();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableSize() * 9 / 10);
  }
  resize(image_.size().scaled(size, Qt::KeepAspectRatio));
  setMinimumSize(image_.size() / view::WorldModel::kScale);
  connect(timer_, &QTimer::timeout, this, [this] {
    // Nothing may leave a Qt slot by an exception: a world that cannot be looked at stays as
    // it was last drawn.
    try {
      Look();
    } catch (const std::exception& e) {
      std::cerr << "zarvik: the World window stopped: " << e.what() << "\n";
      timer_->stop();
    }
  });
}

WorldWindow::~WorldWindow() { WatchWaits(false); }

void WorldWindow::Open() {
  show();
  raise();
  activateWindow();
}

void WorldWindow::Look() {
  model_.Look();
  image_ = ToImage(model_.Picture());
  if (isVisible()) repaint();
  if (on_look_) on_look_(model_.scene());
}

void WorldWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(28, 31, 36));
  const QSize shown = image_.size().scaled(size(), Qt::KeepAspectRatio);
  // Square pixels stay square: the font is a bitmap.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.width() < image_.width());
  painter.drawImage(QRect(QPoint(0, 0), shown), image_);
}

void WorldWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Look();
  timer_->start(static_cast<int>(view::WorldModel::kLiveMs));
  WatchWaits(true);
}

void WorldWindow::hideEvent(QHideEvent* event) {
  timer_->stop();
  WatchWaits(false);
  QWidget::hideEvent(event);
}

void WorldWindow::WatchWaits(bool on) {
  if (!on) return world_.clock.SetWatcher(nullptr);
  world_.clock.SetWatcher([this](int64_t now_ms) -> std::optional<int64_t> {
    // Inside the stand's wait: a world that cannot be looked at is the stand's to find.
    try {
      Look();
    } catch (const std::exception& e) {
      std::cerr << "zarvik: the World window stopped looking in on waits: " << e.what() << "\n";
      return std::nullopt;
    }
    return now_ms + view::WorldModel::kLookMs;
  });
}

}  // namespace zarvik::gui
