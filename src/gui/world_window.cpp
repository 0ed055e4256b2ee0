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
  // The picture's usual size where the screen has room, smaller where it has not; the window
  // may be resized and the picture is drawn again for its size, keeping its proportions.
  const QSize natural = NaturalSize();
  QSize size = natural;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableSize() * 9 / 10);
  }
  resize(natural.scaled(size, Qt::KeepAspectRatio));
  const picture::SceneSize smallest = model_.SmallestSize();
  setMinimumSize(smallest.width, smallest.height);
  Draw();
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

QSize WorldWindow::NaturalSize() const {
  const picture::SceneSize size = model_.NaturalSize(logicalDpiY());
  return {size.width, size.height};
}

void WorldWindow::Draw() {
  const qreal ratio = devicePixelRatioF();
  image_ = ToImage(model_.PictureFitting(static_cast<int32_t>(width() * ratio),
                                         static_cast<int32_t>(height() * ratio)));
  image_.setDevicePixelRatio(ratio);
}

void WorldWindow::Look() {
  model_.Look();
  Draw();
  if (isVisible()) repaint();
  if (on_look_) on_look_(model_.scene());
}

void WorldWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(picture::kSceneBackground.r, picture::kSceneBackground.g,
                                  picture::kSceneBackground.b));
  // Drawn for this very size: one pixel of the picture to one of the screen.
  painter.drawImage(QPoint(0, 0), image_);
}

void WorldWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Draw();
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
