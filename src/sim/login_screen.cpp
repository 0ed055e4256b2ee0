#include "sim/login_screen.h"

#include <cstdlib>

#include "sim/sim_client.h"

namespace zarvik::sim {
namespace {
constexpr int32_t kButtonHalfWidth = 40;
constexpr int32_t kButtonHalfHeight = 12;
}  // namespace

LoginScreen::LoginScreen(const LoginConfig& config, Scheduler& scheduler,
                         std::function<void(size_t)> enter)
    : config_(config), scheduler_(scheduler), enter_(std::move(enter)) {}

void LoginScreen::Reset() {
  state_ = State::kStart;
  pressed_ = false;
  on_password_ = false;
  account_.clear();
  password_.clear();
  selected_ = 0;
  ++generation_;
}

size_t LoginScreen::CharacterCount() const {
  return config_.characters.empty() ? 1 : config_.characters.size();
}

bool LoginScreen::OnEnterGameButton(uint32_t lparam, const platform::Rect& rect, int32_t caption) {
  const int64_t x = lparam & 0xFFFF;
  const int64_t y = lparam >> 16;
  const int64_t bx = std::llabs(static_cast<int64_t>(rect.left)) + 88;
  const int64_t by = static_cast<int64_t>(rect.bottom) - caption - 175;
  return std::llabs(x - bx) <= kButtonHalfWidth && std::llabs(y - by) <= kButtonHalfHeight;
}

void LoginScreen::Handle(uint32_t message, uint32_t wparam, uint32_t lparam,
                         const platform::Rect& rect, int32_t caption) {
  switch (message) {
    case platform::kWmLButtonDown:
      pressed_ = state_ == State::kStart && OnEnterGameButton(lparam, rect, caption);
      return;
    case platform::kWmLButtonUp:
      if (pressed_ && state_ == State::kStart && OnEnterGameButton(lparam, rect, caption)) {
        state_ = State::kDialog;
        on_password_ = false;
        account_.clear();
        password_.clear();
      }
      pressed_ = false;
      return;
    case platform::kWmChar:
      return OnChar(wparam);
    case platform::kWmKeyDown:
      return OnKeyDown(wparam);
    default:
      return;
  }
}

void LoginScreen::OnChar(uint32_t code) {
  if (code == platform::kVkEscape) {
    Reset();
    return;
  }
  if (state_ == State::kError && code == platform::kVkReturn) {
    state_ = State::kDialog;
    return;
  }
  if (state_ == State::kCharacterList && code == platform::kVkReturn) {
    state_ = State::kEntering;
    const uint64_t generation = generation_;
    const size_t chosen = selected_;
    scheduler_.At(scheduler_.Now() + config_.enter_delay_ms, [this, generation, chosen] {
      if (generation != generation_ || state_ != State::kEntering) return;
      // The game login carries the typed account and password: enter before they are cleared.
      enter_(chosen);
      Reset();
    });
    return;
  }
  if (state_ != State::kDialog) return;
  std::string& field = on_password_ ? password_ : account_;
  if (code == platform::kVkTab) {
    on_password_ = !on_password_;
  } else if (code == platform::kVkReturn) {
    Submit();
  } else if (code == 8) {
    if (!field.empty()) field.pop_back();
  } else if (code >= 32 && code <= 255) {
    field.push_back(static_cast<char>(code));
  }
}

void LoginScreen::OnKeyDown(uint32_t key) {
  if (key == platform::kVkEscape) {
    Reset();
    return;
  }
  if (state_ != State::kCharacterList) return;
  if (key == platform::kVkDown && selected_ + 1 < CharacterCount()) ++selected_;
  if (key == platform::kVkUp && selected_ > 0) --selected_;
}

void LoginScreen::Refuse(std::string message) {
  Reset();
  state_ = State::kError;
  error_ = std::move(message);
}

void LoginScreen::Submit() {
  if (account_ != config_.account || password_ != config_.password) {
    state_ = State::kError;
    error_.clear();
    return;
  }
  if (std::string why = refusal_ ? refusal_() : ""; !why.empty()) {
    state_ = State::kError;
    error_ = std::move(why);
    return;
  }
  state_ = State::kConnecting;
  const uint64_t generation = generation_;
  scheduler_.At(scheduler_.Now() + config_.list_delay_ms, [this, generation] {
    if (generation != generation_ || state_ != State::kConnecting) return;
    state_ = State::kCharacterList;
    selected_ = 0;
  });
}

}  // namespace zarvik::sim
