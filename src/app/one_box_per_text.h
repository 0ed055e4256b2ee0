#pragma once
// The message boxes of a stand that runs unattended. A box is modal and runs a nested loop in
// which the timers keep firing; a fault that repeats on every tick (a setting left bad, a login
// that keeps failing) would open one box inside the other for as long as nobody is there to
// close them, until the stack gives out. So a box whose text is already open is not opened
// again on top of it: the repeat is counted in the debug log instead. Boxes raised while a hold
// is on (a timer's handler runs) wait until it is released, and are then shown by the caller.
// Everything else passes through to the shell's own boxes and dialogs.
#include <map>
#include <string>
#include <vector>

#include "model/debug_log.h"
#include "platform/ui.h"

namespace zarvik::app {

class OneBoxPerText : public platform::Ui {
 public:
  struct Box {
    bool error = false;
    std::string text;
  };

  OneBoxPerText(platform::Ui& shell, model::DebugLog& log) : shell_(shell), log_(log) {}

  // Holds the boxes raised from now on until the matching Release, which returns them in
  // order. Holds nest: a box shown after a release runs a nested loop in which another timer's
  // handler may hold its own.
  void Hold() { held_.emplace_back(); }
  std::vector<Box> Release();
  // Shows a box now, unless one with its text is open.
  void Show(const Box& box);

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> OpenFileDialog(const std::string& filter) override {
    return shell_.OpenFileDialog(filter);
  }
  std::optional<std::string> SaveFileDialog(const std::string& filter) override {
    return shell_.SaveFileDialog(filter);
  }
  void ExitProcess(int code) override { shell_.ExitProcess(code); }

 private:
  void ShowOrHold(Box box);
  void NoteRepeat(const std::string& text, int64_t repeats);

  platform::Ui& shell_;
  model::DebugLog& log_;
  std::map<std::string, int64_t> open_;  // text -> repeats while it is open
  std::vector<std::vector<Box>> held_;
};

// The first line of a box's text, as the debug log names the box.
std::string BoxName(const std::string& text);

}  // namespace zarvik::app
