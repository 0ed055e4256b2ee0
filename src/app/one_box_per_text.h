#pragma once
// The message boxes of a stand that runs unattended. A box is modal and runs a nested loop in
// which the timers keep firing; a fault that repeats on every tick (a setting left bad, a login
// that keeps failing) would open one box inside the other for as long as nobody is there to
// close them, until the stack gives out. So a box whose text is already open is not opened
// again on top of it: the repeat is counted in the debug log instead. Boxes raised while a hold
// is on (a timer's handler runs) wait until it is released, and are then shown by the caller.
// A timer's box that was just closed is not opened again at once either: a bad setting would
// bring it back on the next tick, before the user could mend it behind the box, so the same
// text from a timer waits kQuietMs after its box closed (the repeats are logged the same way).
// Everything else passes through to the shell's own boxes and dialogs.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/debug_log.h"
#include "platform/clock.h"
#include "platform/ui.h"

namespace zarvik::app {

class OneBoxPerText : public platform::Ui {
 public:
  struct Box {
    bool error = false;
    std::string text;
    std::string control;  // the caption of the box whose setting it is about, where known
    bool from_timer = false;
  };
  static constexpr int64_t kQuietMs = 30000;

  OneBoxPerText(platform::Ui& shell, model::DebugLog& log, platform::Clock& clock)
      : shell_(shell), log_(log), clock_(clock) {}

  // Holds the boxes raised from now on until the matching Release, which returns them in
  // order. Holds nest: a box shown after a release runs a nested loop in which another timer's
  // handler may hold its own.
  void Hold() { held_.emplace_back(); }
  std::vector<Box> Release();
  // Shows a box now, unless one with its text is open (or, from a timer, closed just now).
  void Show(const Box& box);
  // Shows it, or holds it while a hold is on.
  void Raise(Box box);

  // Called before a box or dialog opens and after it closes: the program waits while one is
  // open, and the client moves on.
  void SetAroundModal(std::function<void()> around) { around_modal_ = std::move(around); }

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> OpenFileDialog(const std::string& filter) override;
  std::optional<std::string> SaveFileDialog(const std::string& filter) override;
  void ExitProcess(int code) override { shell_.ExitProcess(code); }

 private:
  // Whether a repeat of a timer's box falls within the quiet time after its box closed.
  bool Quiet(const Box& box);
  void NoteRepeat(const std::string& why, const Box& box, int64_t repeats);
  // Opens one of the shell's boxes or dialogs, which returns when it has closed.
  void Modal(const std::function<void()>& open);

  platform::Ui& shell_;
  model::DebugLog& log_;
  platform::Clock& clock_;
  std::map<std::string, int64_t> open_;  // text -> repeats while it is open
  struct Closed {
    int64_t at_ms = 0;
    int64_t repeats = 0;
  };
  std::map<std::string, Closed> closed_;  // a timer's box text -> when it closed
  std::vector<std::vector<Box>> held_;
  std::function<void()> around_modal_;
};

// The first line of a box's text, as the debug log names the box.
std::string BoxName(const std::string& text);
// The same after the caption of the box it is about ("Loot delay: 'abc' is not a valid ...").
std::string BoxName(const OneBoxPerText::Box& box);

}  // namespace zarvik::app
