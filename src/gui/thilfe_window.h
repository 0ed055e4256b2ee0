#pragma once
// The "Help" window: how the client's containers must be arranged, as a picture and a read-only
// text side by side. Not modal; closing it only hides it.
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace zarvik::gui {

class ThilfeWindow : public QWidget {
 public:
  explicit ThilfeWindow(QWidget* parent);

  // Shows the window (again) beside the main window.
  void Open();
  QLabel* Image() const { return image_; }
  QPlainTextEdit* Memo() const { return memo_; }

 private:
  QLabel* image_;
  QPlainTextEdit* memo_;
};

}  // namespace zarvik::gui
