#pragma once
// An up-down counter: two arrow buttons holding a position in a range, with no text of its own
// (the label beside it says what the position means and is rewritten by the click handler).
#include <QWidget>

class QToolButton;

namespace zarvik::gui {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(int min, int max, QWidget* parent = nullptr);

  int Position() const { return position_; }
  // Sets the position (brought into range) without emitting Clicked.
  void SetPosition(int position);

 signals:
  // The user clicked an arrow; `position` is the new position (unchanged at the range's end,
  // where the click still counts as a click).
  void Clicked(int position);

 private:
  void Step(int delta);

  int min_, max_, position_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace zarvik::gui
