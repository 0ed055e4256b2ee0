#pragma once
// Stand-ins for the desktop's services in the benchmarks: a user interface that closes every box
// at once and cancels every dialog, and a secret protector that keeps the text as it is.
#include <optional>
#include <string>
#include <vector>

#include "platform/alarm_sound.h"
#include "platform/secret_protector.h"
#include "platform/ui.h"

namespace zarvik::bench {

class ClosingUi : public platform::Ui {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::optional<std::string> OpenFileDialog(const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const std::string&) override { return std::nullopt; }
  void ExitProcess(int) override {}
  std::vector<std::string> messages;
  std::vector<std::string> errors;
};

class PlainSecrets : public platform::SecretProtector {
 public:
  std::optional<std::string> Protect(const std::string& secret) override { return secret; }
  std::optional<std::string> Unprotect(const std::string& sealed) override { return sealed; }
};

class MuteAlarm : public platform::AlarmSound {
 public:
  void PlayAsync(const std::string&) override {}
};

}  // namespace zarvik::bench
