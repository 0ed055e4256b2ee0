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

void OneBoxPerText::Show(const Box& box) {
  if (auto open = open_.find(box.text); open != open_.end()) {
    NoteRepeat(box.text, ++open->second);
    return;
  }
  open_.emplace(box.text, 0);
  // Closed however the shell returns; a shell's box does not throw, but the books must not
  // keep a box open that is gone.
  struct Close {
    OneBoxPerText& self;
    const std::string& text;
    ~Close() {
      const auto open = self.open_.find(text);
      if (open->second > 0) {
        self.log_.Add("Box closed after " + IntToStr(open->second) +
                      " repeats while open: " + BoxName(text));
      }
      self.open_.erase(open);
    }
  } close{*this, box.text};
  if (box.error) {
    shell_.ShowError(box.text);
  } else {
    shell_.ShowMessage(box.text);
  }
}

void OneBoxPerText::NoteRepeat(const std::string& text, int64_t repeats) {
  if (!WorthALine(repeats)) return;
  log_.Add("Box already open, not shown again (repeat " + IntToStr(repeats) +
           "): " + BoxName(text));
}

std::vector<OneBoxPerText::Box> OneBoxPerText::Release() {
  std::vector<Box> boxes = std::move(held_.back());
  held_.pop_back();
  return boxes;
}

void OneBoxPerText::ShowMessage(const std::string& text) { ShowOrHold({false, text}); }

void OneBoxPerText::ShowError(const std::string& text) { ShowOrHold({true, text}); }

void OneBoxPerText::ShowOrHold(Box box) {
  if (held_.empty()) {
    Show(box);
  } else {
    held_.back().push_back(std::move(box));
  }
}

}  // namespace zarvik::app
