#include "app/one_box_per_text.h"

#include "common/convert.h"

namespace zarvik::app {
namespace {

// A repeat on every tick for a night would fill the log with one line a second: the first
// repeats are logged one by one, later ones at every hundredth, and the total when it closes.
bool WorthALine(int64_t repeats) { return repeats <= 3 || repeats % 100 == 0; }

}  // namespace

std::string BoxName(const std::string& text) {
  const size_t end = text.find_first_of("\r\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

std::string BoxName(const OneBoxPerText::Box& box) {
  return box.control.empty() ? BoxName(box.text) : box.control + " " + BoxName(box.text);
}

bool OneBoxPerText::Quiet(const Box& box) {
  if (!box.from_timer) return false;
  const auto closed = closed_.find(box.text);
  if (closed == closed_.end()) return false;
  if (clock_.MonotonicMs() - closed->second.at_ms < kQuietMs) {
    NoteRepeat("Box closed less than 30 s ago, not shown again", box, ++closed->second.repeats);
    return true;
  }
  closed_.erase(closed);
  return false;
}

void OneBoxPerText::Show(const Box& box) {
  if (auto open = open_.find(box.text); open != open_.end()) {
    NoteRepeat("Box already open, not shown again", box, ++open->second);
    return;
  }
  if (Quiet(box)) return;
  if (!box.control.empty()) log_.Add(BoxName(box));
  open_.emplace(box.text, 0);
  // Closed however the shell returns; a shell's box does not throw, but the books must not
  // keep a box open that is gone.
  struct Close {
    OneBoxPerText& self;
    const Box& box;
    ~Close() {
      const auto open = self.open_.find(box.text);
      if (open->second > 0) {
        self.log_.Add("Box closed after " + IntToStr(open->second) +
                      " repeats while open: " + BoxName(box));
      }
      self.open_.erase(open);
      if (box.from_timer) self.closed_[box.text] = {self.clock_.MonotonicMs(), 0};
    }
  } close{*this, box};
  Modal([&] {
    if (box.error) {
      shell_.ShowError(box.text);
    } else {
      shell_.ShowMessage(box.text);
    }
  });
}

void OneBoxPerText::Modal(const std::function<void()>& open) {
  struct After {
    const std::function<void()>& around;
    ~After() {
      if (around) around();
    }
  };
  if (around_modal_) around_modal_();
  const After after{around_modal_};
  open();
}

std::optional<std::string> OneBoxPerText::OpenFileDialog(const std::string& filter) {
  std::optional<std::string> chosen;
  Modal([&] { chosen = shell_.OpenFileDialog(filter); });
  return chosen;
}

std::optional<std::string> OneBoxPerText::SaveFileDialog(const std::string& filter) {
  std::optional<std::string> chosen;
  Modal([&] { chosen = shell_.SaveFileDialog(filter); });
  return chosen;
}

void OneBoxPerText::NoteRepeat(const std::string& why, const Box& box, int64_t repeats) {
  if (!WorthALine(repeats)) return;
  log_.Add(why + " (repeat " + IntToStr(repeats) + "): " + BoxName(box));
}

std::vector<OneBoxPerText::Box> OneBoxPerText::Release() {
  std::vector<Box> boxes = std::move(held_.back());
  held_.pop_back();
  for (Box& box : boxes) box.from_timer = true;
  return boxes;
}

void OneBoxPerText::ShowMessage(const std::string& text) { Raise({false, text, "", false}); }

void OneBoxPerText::ShowError(const std::string& text) { Raise({true, text, "", false}); }

void OneBoxPerText::Raise(Box box) {
  if (held_.empty()) {
    Show(box);
  } else {
    held_.back().push_back(std::move(box));
  }
}

}  // namespace zarvik::app
