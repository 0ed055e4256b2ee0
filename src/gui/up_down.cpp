#include "gui/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zarvik::gui {

UpDown::UpDown(int min, int max, QWidget* parent)
    : QWidget(parent), min_(min), max_(std::max(min, max)), position_(min) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  up_ = new QToolButton(this);
  up_->setObjectName("up");
  up_->setArrowType(Qt::UpArrow);
  down_ = new QToolButton(this);
  down_->setObjectName("down");
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* button : {up_, down_}) {
    button->setAutoRepeat(true);
    button->setFixedSize(18, 11);
    layout->addWidget(button);
  }
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::SetPosition(int position) { position_ = std::clamp(position, min_, max_); }

void UpDown::Step(int delta) {
  position_ = std::clamp(position_ + delta, min_, max_);
  emit Clicked(position_);
}

}  // namespace zarvik::gui
