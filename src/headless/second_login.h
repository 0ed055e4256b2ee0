#pragma once
// A kick as the real server gives one: a second client logs in with the stand's own account
// and character, the server hands the character over to it (the stand's connection closes
// without a word), and the second client logs out at once, so the character leaves the game
// and is saved. The stand's auto-connect then has to log in again for real.
#include <cstdint>
#include <string>

#include "protocol/game_client.h"

namespace zarvik::headless {

class SecondLogin {
 public:
  SecondLogin(const protocol::ItemTypes& items, const protocol::RsaKey& key, std::string host,
              uint16_t login_port, protocol::Credentials who, std::string character);

  void Start();
  // Moves on without blocking; call it until Done().
  void Pump();
  bool Running() const { return step_ != Step::kIdle && step_ != Step::kDone; }
  bool Done() const { return step_ == Step::kDone; }
  // Empty when the character was taken over and logged out; else what went wrong.
  const std::string& problem() const { return problem_; }

 private:
  enum class Step { kIdle, kListing, kEntering, kLoggingOut, kDone };
  void Fail(const std::string& why);

  protocol::GameClient client_;
  std::string host_;
  uint16_t port_;
  protocol::Credentials who_;
  std::string character_;
  Step step_ = Step::kIdle;
  std::string problem_;
};

}  // namespace zarvik::headless
