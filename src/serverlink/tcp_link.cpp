#include "serverlink/tcp_link.h"

namespace zarvik::serverlink {

using State = protocol::GameClient::State;
using CloseKind = protocol::GameClient::CloseKind;

TcpLink::TcpLink(const protocol::ItemTypes& items, const ServerAddress& server)
    : items_(items), server_(server), key_(protocol::RsaKey::ServerDefault()), client_(items, key_) {
  adapter_.emplace(items_);
}

void TcpLink::Login(const sim::LoginRequest& request) {
  pending_ = request;
  adapter_.emplace(items_);
  adapter_->set_character(request.character);
  client_.StartLogin(server_.host, server_.login_port, {request.account, request.password});
  entering_ = true;
  reported_close_ = false;
}

uint64_t TcpLink::Send(std::span<const uint8_t> bytes) {
  if (client_.state() != State::kInGame) return 0;
  client_.Send(bytes);
  return next_ticket_++;
}

std::vector<sim::ReceivedEvent> TcpLink::Receive(int64_t now_ms) {
  std::vector<sim::ReceivedEvent> out;
  if (entering_ && client_.state() == State::kCharacterList) {
    entering_ = false;
    if (!client_.EnterGame(pending_.character)) {
      client_.Close();
      out.push_back({now_ms, sim::event::Disconnect{"Character not in the list."}});
      reported_close_ = true;
      return out;
    }
  }
  for (const protocol::ServerMessage& m : client_.Pump()) {
    for (sim::ServerEvent& e : adapter_->Adapt(m)) {
      if (std::holds_alternative<sim::event::Disconnect>(e)) reported_close_ = true;
      out.push_back({now_ms, std::move(e)});
    }
  }
  if (client_.state() == State::kClosed && !reported_close_) {
    reported_close_ = true;
    entering_ = false;
    // A refused login says the server's words; a broken message or a lost connection says why.
    if (client_.close_kind() != CloseKind::kByUs) {
      notes_.push_back(client_.close_reason());
      out.push_back({now_ms, sim::event::Disconnect{
                                 client_.close_kind() == CloseKind::kRefused ? client_.close_reason() : ""}});
    }
  }
  return out;
}

void TcpLink::Close() {
  reported_close_ = true;
  entering_ = false;
  client_.Close();
}

}  // namespace zarvik::serverlink
