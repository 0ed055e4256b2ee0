#pragma once
// The "World" window of practice mode: the simulated world around the stand, drawn by the
// world picture and kept live: it looks every quarter second while shown, and every tenth of a
// second inside the stand's waits (painted at once, since the stand holds the event loop then).
// Not modal; closing it only hides it.
#include <QImage>
#include <QWidget>
#include <functional>

#include "view/world_model.h"

class QTimer;

namespace zarvik::gui {

class WorldWindow : public QWidget {
 public:
  WorldWindow(view::PracticeWorld world, QWidget* parent);
  ~WorldWindow() override;

  // Shows the window (again) beside the main window.
  void Open();
  // Brings the picture up to date with the world.
  void Look();
  const view::WorldModel& model() const { return model_; }
  // The picture's usual size on this screen (it is drawn afresh for whatever size the window
  // has, so its text is sharp at any size).
  QSize NaturalSize() const;
  // Called after every look, with the scene just taken (a test follows a bet with it).
  void SetOnLook(std::function<void(const picture::WorldScene&)> on_look) {
    on_look_ = std::move(on_look);
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void WatchWaits(bool on);
  // Draws the picture for the window's size in device pixels.
  void Draw();

  view::PracticeWorld world_;
  view::WorldModel model_;
  QImage image_;
  QTimer* timer_;
  std::function<void(const picture::WorldScene&)> on_look_;
};

}  // namespace zarvik::gui
