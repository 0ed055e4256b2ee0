#include "headless/second_login.h"

namespace zarvik::headless {

using State = protocol::GameClient::State;

SecondLogin::SecondLogin(const protocol::ItemTypes& items, const protocol::RsaKey& key,
                         std::string host, uint16_t login_port, protocol::Credentials who,
                         std::string character)
    : client_(items, key),
      host_(std::move(host)),
      port_(login_port),
      who_(std::move(who)),
      character_(std::move(character)) {}

void SecondLogin::Start() {
  problem_.clear();
  client_.StartLogin(host_, port_, who_);
  step_ = Step::kListing;
}

void SecondLogin::Fail(const std::string& why) {
  problem_ = why;
  client_.Close();
  step_ = Step::kDone;
}

void SecondLogin::Pump() {
  if (!Running()) return;
  client_.Pump();
  const State state = client_.state();
  switch (step_) {
    case Step::kListing:
      if (state == State::kCharacterList) {
        if (!client_.EnterGame(character_)) return Fail("no character \"" + character_ + "\" to log in");
        step_ = Step::kEntering;
      } else if (state == State::kClosed) {
        Fail("login refused: " + client_.close_reason());
      }
      return;
    case Step::kEntering:
      if (state == State::kInGame) {
        client_.Logout();
        step_ = Step::kLoggingOut;
      } else if (state == State::kClosed) {
        Fail("game login refused: " + client_.close_reason());
      }
      return;
    case Step::kLoggingOut:
      // The server closes the connection once the character is out (and saved).
      if (state == State::kClosed) {
        if (client_.close_kind() == protocol::GameClient::CloseKind::kMalformed) {
          problem_ = client_.close_reason();
        }
        step_ = Step::kDone;
      }
      return;
    case Step::kIdle:
    case Step::kDone:
      return;
  }
}

}  // namespace zarvik::headless
