#pragma once
// The "Debug Log" window: the stand's log lines as they are added, with "Save" (to "dbg.txt")
// and "Clear". Closing it only hides it; the log goes on collecting either way.
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace zarvik::app {
class Tcore;
}

namespace zarvik::gui {

class TdebuggerWindow : public QWidget {
 public:
  TdebuggerWindow(app::Tcore& core, QWidget* parent);
  ~TdebuggerWindow() override;

  // Shown or hidden as the stand says.
  void Refresh();
  QPlainTextEdit* Memo() const { return memo_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowAllLines();

  app::Tcore& core_;
  QPlainTextEdit* memo_;
  int listener_ = 0;
};

}  // namespace zarvik::gui
