#include "gui/timer_bridge.h"

namespace zarvik::gui {

TimerBridge::TimerBridge(model::Timers& timers, QObject* parent)
    : QObject(parent), timers_(timers) {
  for (size_t i = 0; i < timers.All().size(); ++i) {
    auto qt = std::make_unique<QTimer>();
    qt->setTimerType(Qt::PreciseTimer);
    // Queued, so that the tick runs outside the QTimer's own timer event: Qt does not deliver
    // a timer again while its timeout slot has not returned, and a handler that waits in a box
    // (or a box of its own error) would hold its timer, the exit time with it. Re-entry of a
    // handler that waits is the stand's own rule (Tcore), the same under every shell.
    QObject::connect(
        qt.get(), &QTimer::timeout, this, [this, i] { mirror_->Fire(i); }, Qt::QueuedConnection);
    qt_.push_back(std::move(qt));
  }
  mirror_ = std::make_unique<view::TimerMirror>(timers, [this](const view::TimerCommand& command) {
    QTimer& qt = *qt_[command.index];
    if (command.run) {
      qt.start(command.interval_ms);
    } else {
      qt.stop();
    }
  });
}

TimerBridge::~TimerBridge() = default;

const QTimer* TimerBridge::QtTimer(std::string_view name) const {
  const auto& all = timers_.All();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]->name() == name) return qt_[i].get();
  }
  return nullptr;
}

}  // namespace zarvik::gui
