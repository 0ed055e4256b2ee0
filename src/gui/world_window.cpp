#include "gui/world_window.h"

#include <QPainter>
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
  setFixedSize(image_.size());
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
  painter.drawImage(0, 0, image_);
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
