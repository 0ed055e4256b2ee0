#pragma once
// The user interface of a run without windows: every message box and error box is recorded;
// it is closed at once, or, for a run with nobody at the keyboard, stays open while the
// while-open action runs the timers in its nested loop (until the run ends, say). File dialogs
// answer from a queue (empty queue: cancelled); ending the process stops the run instead.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace zarvik::headless {

class HeadlessUi : public platform::Ui {
 public:
  struct Box {
    bool error = false;
    std::string text;
    bool client_logged_out = false;  // the client showed its logged-out title as it came up
  };

  void ShowMessage(const std::string& text) override { Show({false, text}); }
  void ShowError(const std::string& text) override { Show({true, text}); }
  std::optional<std::string> OpenFileDialog(const std::string& filter) override;
  std::optional<std::string> SaveFileDialog(const std::string& filter) override;
  void ExitProcess(int code) override;

  // The next file dialog, open or save, answers with this name.
  void AnswerNextDialog(std::string path) { answers_.push_back(std::move(path)); }
  const std::vector<Box>& Boxes() const { return boxes_; }
  std::vector<std::string> Errors() const;
  std::optional<int> ExitCode() const { return exit_code_; }

  void SetOnBox(std::function<void(const Box&)> on_box) { on_box_ = std::move(on_box); }
  // The attached client's title, read as each box comes up; none: no client to ask.
  void SetClientTitle(std::function<std::string()> title) { client_title_ = std::move(title); }
  // Boxes that came up while the client showed its logged-out title, and all of them (the list
  // of boxes keeps only the first ones).
  int64_t BoxesWhileLoggedOut() const { return boxes_while_logged_out_; }
  int64_t BoxesShown() const { return boxes_shown_; }
  void SetOnExit(std::function<void(int)> on_exit) { on_exit_ = std::move(on_exit); }
  // What runs while a box is open, the box's nested loop; none: every box closes at once.
  void SetWhileOpen(std::function<void()> while_open) { while_open_ = std::move(while_open); }

  // The most boxes of one text that were ever open at the same time.
  size_t MostOpenWithOneText() const { return most_with_one_text_; }

 private:
  void Show(Box box);
  void Record(Box box);
  std::optional<std::string> NextAnswer();

  std::deque<std::string> answers_;
  std::vector<Box> boxes_;
  std::optional<int> exit_code_;
  std::function<void(const Box&)> on_box_;
  std::function<std::string()> client_title_;
  int64_t boxes_while_logged_out_ = 0;
  int64_t boxes_shown_ = 0;
  std::function<void(int)> on_exit_;
  std::function<void()> while_open_;
  std::multiset<std::string> open_;
  size_t most_with_one_text_ = 0;
};

}  // namespace zarvik::headless
