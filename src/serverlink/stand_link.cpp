#include "serverlink/stand_link.h"

namespace zarvik::serverlink {

using State = protocol::GameClient::State;
using CloseKind = protocol::GameClient::CloseKind;

StandLink::StandLink(const protocol::ItemTypes& items, const protocol::RsaKey& key,
                     std::string host, uint16_t login_port)
    : client_(items, key), host_(std::move(host)), login_port_(login_port), translator_(items) {}

uint64_t StandLink::Send(std::span<const uint8_t> bytes) {
  if (client_.state() != State::kInGame || bytes.empty()) return 0;
  client_.Send(bytes);
  return next_ticket_++;
}

void StandLink::Login(const sim::LoginRequest& request) {
  closing_ = false;
  in_game_ = false;
  pending_ = request;
  client_.StartLogin(host_, login_port_, {request.account, request.password});
}

void StandLink::Close() {
  closing_ = true;
  pending_.reset();
  client_.Close();
  in_game_ = false;
}

void StandLink::LogOut() {
  closing_ = true;
  client_.Logout();
}

bool StandLink::connected() const {
  return client_.state() != State::kIdle && client_.state() != State::kClosed;
}

void StandLink::Closed(std::vector<sim::ReceivedEvent>& out, int64_t now_ms) {
  const CloseKind kind = client_.close_kind();
  std::string text;
  if (kind == CloseKind::kMalformed) {
    closed_by_message_.push_back(client_.close_reason());
  } else if (kind == CloseKind::kDisconnected || kind == CloseKind::kRefused) {
    text = client_.close_reason();
    disconnects_.push_back(text);
  }
  if (in_game_ && !closing_) ++kicks_;
  // A refusal on the login server or a closed game: the client is out with the text, if any.
  out.push_back({now_ms, sim::event::Disconnect{text}});
  in_game_ = false;
  pending_.reset();
}

std::vector<sim::ReceivedEvent> StandLink::Receive(int64_t now_ms) {
  std::vector<sim::ReceivedEvent> out;
  const State before = client_.state();
  if (before == State::kIdle || before == State::kClosed) return out;
  std::vector<protocol::ServerMessage> messages = client_.Pump();
  if (client_.state() == State::kCharacterList && pending_) {
    translator_.Reset(pending_->character);
    if (!client_.EnterGame(pending_->character)) {
      disconnects_.push_back("no character " + pending_->character + " on the account");
      client_.Close();
      out.push_back({now_ms, sim::event::Disconnect{"Character not found."}});
      pending_.reset();
      return out;
    }
    messages = client_.Pump();
  }
  for (const protocol::ServerMessage& m : messages) {
    if (std::holds_alternative<protocol::SelfAppearMsg>(m) && !in_game_) {
      in_game_ = true;
      pending_.reset();
      ++logins_;
    }
    for (sim::ServerEvent& e : translator_.Translate(m)) out.push_back({now_ms, std::move(e)});
  }
  if (client_.state() == State::kClosed && !closing_) Closed(out, now_ms);
  return out;
}

}  // namespace zarvik::serverlink
