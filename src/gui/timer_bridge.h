#pragma once
// Runs the stand's model timers on QTimers, by the view layer's rules (view::TimerMirror): a
// QTimer runs while its model timer can fire, with the same interval, and is restarted whenever
// the model restarts its period. On timeout the model timer fires. A tick that falls due while a
// modal box is open fires inside the box's nested loop, like the stand expects, even when the
// box was opened by that timer's own handler.
#include <QObject>
#include <QTimer>
#include <memory>
#include <string_view>
#include <vector>

#include "model/timers.h"
#include "view/timer_mirror.h"

namespace zarvik::gui {

class TimerBridge : public QObject {
 public:
  explicit TimerBridge(model::Timers& timers, QObject* parent = nullptr);
  ~TimerBridge() override;
  TimerBridge(const TimerBridge&) = delete;
  TimerBridge& operator=(const TimerBridge&) = delete;

  // The QTimer that mirrors the named model timer; nullptr for an unknown name.
  const QTimer* QtTimer(std::string_view name) const;

 private:
  model::Timers& timers_;
  std::vector<std::unique_ptr<QTimer>> qt_;
  std::unique_ptr<view::TimerMirror> mirror_;
};

}  // namespace zarvik::gui
