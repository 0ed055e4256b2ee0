#include "gui/timer_bridge.h"

#include <algorithm>
#include <limits>

namespace zarvik::gui {

int QtInterval(int64_t interval_ms) {
  return static_cast<int>(std::clamp<int64_t>(interval_ms, 1, std::numeric_limits<int>::max()));
}

TimerBridge::TimerBridge(model::Timers& timers, QObject* parent) : QObject(parent) {
  for (const auto& timer : timers.All()) {
    auto qt = std::make_unique<QTimer>();
    qt->setTimerType(Qt::PreciseTimer);
    model::Timer* model = timer.get();
    // Queued, so that the tick runs outside the QTimer's own timer event: Qt does not deliver
    // a timer again while its timeout slot has not returned, and a handler that waits in a box
    // (or a box of its own error) would hold its timer, the exit time with it. Re-entry of a
    // handler that waits is the stand's own rule (Tcore), the same under every shell.
    QObject::connect(
        qt.get(), &QTimer::timeout, this,
        [model] {
          if (model->Active()) model->Fire();
        },
        Qt::QueuedConnection);
    QTimer* raw = qt.get();
    model->SetObserver([raw](const model::Timer& changed) { Mirror(changed, *raw); });
    Mirror(*model, *raw);
    pairs_.push_back({model, std::move(qt)});
  }
}

TimerBridge::~TimerBridge() {
  for (Pair& pair : pairs_) pair.model->SetObserver(nullptr);
}

const QTimer* TimerBridge::QtTimer(std::string_view name) const {
  for (const Pair& pair : pairs_) {
    if (pair.model->name() == name) return pair.qt.get();
  }
  return nullptr;
}

void TimerBridge::Mirror(const model::Timer& model, QTimer& qt) {
  // The model only reports real changes, and each one restarts its period from now; so does
  // start(). An interval of 0 (or a switched-off timer) must not fire at all, unlike a QTimer
  // of 0 ms, which would fire on every pass of the event loop.
  if (model.Active()) {
    qt.start(QtInterval(model.Interval()));
  } else {
    qt.stop();
  }
}

}  // namespace zarvik::gui
