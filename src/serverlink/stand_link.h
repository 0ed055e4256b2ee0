#pragma once
// The simulated client's link to a real game server: its messages go out as they are, the
// server's come back as the client's events, and a login from the client's login screen is a
// real login (login server, character list, game server) with the typed account and password.
// Pollable: nothing blocks but the connects; pings are answered as messages are read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/game_client.h"
#include "serverlink/event_translator.h"
#include "sim/server_link.h"

namespace zarvik::serverlink {

class StandLink : public sim::ServerLink {
 public:
  StandLink(const protocol::ItemTypes& items, const protocol::RsaKey& key, std::string host,
            uint16_t login_port);

  uint64_t Send(std::span<const uint8_t> bytes) override;
  std::vector<sim::ReceivedEvent> Receive(int64_t now_ms) override;
  void Login(const sim::LoginRequest& request) override;
  void Close() override;
  // Asks the server to log the character out; the connection closes once it is out (saved).
  void LogOut();
  bool connected() const;

  // What the connection went through, for the run's report.
  int64_t logins() const { return logins_; }
  // Times the game ended for the character without the client asking: the server's kick, a
  // lost connection.
  int64_t kicks() const { return kicks_; }
  // The server's farewell texts and refusals, as they came.
  const std::vector<std::string>& disconnects() const { return disconnects_; }
  // Connections closed here for a packet or message that did not read, with why.
  const std::vector<std::string>& closed_by_message() const { return closed_by_message_; }

 private:
  void Closed(std::vector<sim::ReceivedEvent>& out, int64_t now_ms);

  protocol::GameClient client_;
  std::string host_;
  uint16_t login_port_;
  EventTranslator translator_;
  std::optional<sim::LoginRequest> pending_;  // logging in: the character to enter
  bool in_game_ = false;
  bool closing_ = false;  // the client itself ends the session
  uint64_t next_ticket_ = 1;
  int64_t logins_ = 0, kicks_ = 0;
  std::vector<std::string> disconnects_, closed_by_message_;
};

}  // namespace zarvik::serverlink
