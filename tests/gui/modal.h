#pragma once
// Drives a modal box or dialog from inside its own loop: `step` runs once the modal window is
// open (the event loop is polled, the clock is not waited on).
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zarvik::gui::testing {

inline void WhenModalOpens(std::function<void(QWidget*)> step) {
  auto* poll = new QTimer();
  poll->setInterval(0);
  QObject::connect(poll, &QTimer::timeout, [poll, step] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    poll->stop();
    poll->deleteLater();
    step(modal);
  });
  poll->start();
}

}  // namespace zarvik::gui::testing
