#pragma once
// The simulated client's link to a real game server over TCP: a login with the account,
// password and character the client's login screen was given, then the client's messages sent
// as they are and the server's messages handed back as server events. Real time: an event's
// time is when Receive found it. A message that does not read closes the connection, and the
// client sees a Disconnect saying why.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/game_client.h"
#include "serverlink/event_adapter.h"
#include "serverlink/site.h"
#include "sim/server_link.h"

namespace zarvik::serverlink {

class TcpLink : public sim::ServerLink {
 public:
  TcpLink(const protocol::ItemTypes& items, const ServerAddress& server);

  uint64_t Send(std::span<const uint8_t> bytes) override;
  std::vector<sim::ReceivedEvent> Receive(int64_t now_ms) override;
  void Login(const sim::LoginRequest& request) override;
  void Close() override;

  // Every connection that closed other than by the client, with its reason.
  const std::vector<std::string>& notes() const { return notes_; }
  const EventAdapter& adapter() const { return *adapter_; }

 private:
  const protocol::ItemTypes& items_;
  ServerAddress server_;
  protocol::RsaKey key_;
  protocol::GameClient client_;
  std::optional<EventAdapter> adapter_;
  sim::LoginRequest pending_;
  bool entering_ = false;
  bool reported_close_ = true;
  uint64_t next_ticket_ = 1;
  std::vector<std::string> notes_;
};

}  // namespace zarvik::serverlink
