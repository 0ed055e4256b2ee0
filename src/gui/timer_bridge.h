#pragma once
// Mirrors the stand's model timers onto QTimers: a QTimer runs while its model timer can fire,
// with the same interval, and is restarted whenever the model restarts its period. On timeout
// the model timer fires (its handler is already wrapped in the handler entry point). A tick that
// falls due while a modal box is open fires inside the box's nested loop, like the stand expects,
// even when the box was opened by that timer's own handler.
#include <QObject>
#include <QTimer>
#include <memory>
#include <string_view>
#include <vector>

#include "model/timers.h"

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
  struct Pair {
    model::Timer* model;
    std::unique_ptr<QTimer> qt;
  };
  static void Mirror(const model::Timer& model, QTimer& qt);

  std::vector<Pair> pairs_;
};

// A model interval as a QTimer interval: at least 1 ms, at most what an int holds.
int QtInterval(int64_t interval_ms);

}  // namespace zarvik::gui
