#pragma once
// Stand-ins for the desktop's outside services in the window tests: boxes are recorded and
// closed at once, file dialogs answer from a queue, the alarm is counted, the password is
// sealed reversibly.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/alarm_sound.h"
#include "platform/secret_protector.h"
#include "platform/ui.h"

namespace zarvik::gui::testing {

class RecordingUi : public platform::Ui {
 public:
  struct Box {
    bool error = false;
    std::string text;
  };

  void ShowMessage(const std::string& text) override { boxes.push_back({false, text}); }
  void ShowError(const std::string& text) override { boxes.push_back({true, text}); }
  std::optional<std::string> OpenFileDialog(const std::string& filter) override {
    return Next(filter);
  }
  std::optional<std::string> SaveFileDialog(const std::string& filter) override {
    return Next(filter);
  }
  void ExitProcess(int code) override { exit_code = code; }

  // The next dialog answers with this name; nullopt cancels it. An empty queue cancels.
  void Answer(std::optional<std::string> path) { answers.push_back(std::move(path)); }
  std::vector<std::string> Texts(bool errors) const {
    std::vector<std::string> texts;
    for (const Box& box : boxes) {
      if (box.error == errors) texts.push_back(box.text);
    }
    return texts;
  }

  std::vector<Box> boxes;
  std::vector<std::string> filters;  // of every dialog shown
  std::deque<std::optional<std::string>> answers;
  std::optional<int> exit_code;

 private:
  std::optional<std::string> Next(const std::string& filter) {
    filters.push_back(filter);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class CountingAlarm : public platform::AlarmSound {
 public:
  void PlayAsync(const std::string&) override { ++plays; }
  int plays = 0;
};

class ReversibleSecrets : public platform::SecretProtector {
 public:
  std::optional<std::string> Protect(const std::string& secret) override {
    std::string sealed = "sealed:";
    for (char c : secret) sealed += static_cast<char>(c ^ 0x20);
    return sealed;
  }
  std::optional<std::string> Unprotect(const std::string& sealed) override {
    const std::string prefix = "sealed:";
    if (sealed.rfind(prefix, 0) != 0) return std::nullopt;
    std::string secret;
    for (size_t i = prefix.size(); i < sealed.size(); ++i) {
      secret += static_cast<char>(sealed[i] ^ 0x20);
    }
    return secret;
  }
};

}  // namespace zarvik::gui::testing
