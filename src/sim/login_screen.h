#pragma once
// The logged-out client's screens, driven by window messages: the start screen with its
// "Enter Game" button (which opens the login dialog with the account field focused), the login
// dialog (account, Tab, password, Enter), the error box for a wrong account or password, the
// wait for the character list, the character list (Down and Up arrows, Enter) and the wait for
// the game. Esc closes whatever is open and goes back to the start screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "sim/scheduler.h"

namespace zarvik::sim {

struct CharacterEntry;
struct LoginConfig;

class LoginScreen {
 public:
  enum class State { kStart, kDialog, kError, kConnecting, kCharacterList, kEntering };

  // `enter` is called when the chosen character enters the game, with its index in the list.
  LoginScreen(const LoginConfig& config, Scheduler& scheduler, std::function<void(size_t)> enter);

  // Back to the start screen, as after a kick.
  void Reset();
  // Asked when the account is sent and when the character enters: the server's reason to refuse
  // the login now (empty: none). A refusal shows the error box with that message.
  void SetRefusal(std::function<std::string()> refusal) { refusal_ = std::move(refusal); }
  // The server refused the login: the error box shows the message.
  void Refuse(std::string message);
  // The error box's message ("" for a wrong account or password).
  const std::string& error() const { return error_; }
  // One window message; `rect` and `caption` locate the "Enter Game" button.
  void Handle(uint32_t message, uint32_t wparam, uint32_t lparam, const platform::Rect& rect,
              int32_t caption);

  State state() const { return state_; }
  const std::string& account() const { return account_; }
  const std::string& password() const { return password_; }
  size_t selected() const { return selected_; }
  size_t CharacterCount() const;
  // Where the button is: x = |Left| + 88, y = Bottom - caption - 175, and how far a click may
  // land from it.
  static bool OnEnterGameButton(uint32_t lparam, const platform::Rect& rect, int32_t caption);

 private:
  void OnChar(uint32_t code);
  void OnKeyDown(uint32_t key);
  void Submit();

  const LoginConfig& config_;
  Scheduler& scheduler_;
  std::function<void(size_t)> enter_;
  std::function<std::string()> refusal_;
  std::string error_;
  State state_ = State::kStart;
  bool pressed_ = false;
  bool on_password_ = false;
  std::string account_;
  std::string password_;
  size_t selected_ = 0;
  uint64_t generation_ = 0;  // a Reset or Esc cancels the delayed steps already scheduled
};

}  // namespace zarvik::sim
