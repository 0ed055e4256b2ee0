#include "headless/headless_ui.h"

#include <algorithm>

#include "reconnect/reconnect.h"

namespace zarvik::headless {

void HeadlessUi::Show(Box box) {
  const std::string text = box.text;
  Record(std::move(box));
  if (!while_open_) return;
  const auto open = open_.insert(text);
  most_with_one_text_ = std::max(most_with_one_text_, open_.count(text));
  while_open_();
  open_.erase(open);
}

void HeadlessUi::Record(Box box) {
  // A week-long run with a fault repeating every tick must stay bounded: the first boxes are
  // kept for the report, later ones only reach the trace.
  constexpr size_t kKeptBoxes = 1000;
  box.client_logged_out = client_title_ && reconnect::LoggedOut(client_title_());
  ++boxes_shown_;
  if (box.client_logged_out) ++boxes_while_logged_out_;
  if (on_box_) on_box_(box);
  if (boxes_.size() < kKeptBoxes) boxes_.push_back(std::move(box));
}

std::optional<std::string> HeadlessUi::NextAnswer() {
  if (answers_.empty()) return std::nullopt;
  std::string answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

std::optional<std::string> HeadlessUi::OpenFileDialog(const std::string&) { return NextAnswer(); }
std::optional<std::string> HeadlessUi::SaveFileDialog(const std::string&) { return NextAnswer(); }

void HeadlessUi::ExitProcess(int code) {
  exit_code_ = code;
  if (on_exit_) on_exit_(code);
}

std::vector<std::string> HeadlessUi::Errors() const {
  std::vector<std::string> errors;
  for (const Box& box : boxes_) {
    if (box.error) errors.push_back(box.text);
  }
  return errors;
}

}  // namespace zarvik::headless
