#pragma once
// The simulated client's connection to a game server. The client hands it the messages it
// sends (the packet library's, and its own for keys such as walking and turning) and takes from
// it the server's events as they arrive; it knows nothing else of the server. One link is the
// in-process server on the shared clock (sim/in_process_link.h); another is a real server over
// the network.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/server_events.h"

namespace zarvik::sim {

struct LoginRequest {
  std::string account;
  std::string password;
  std::string character;
};

class ServerLink {
 public:
  virtual ~ServerLink() = default;
  // Sends one client-to-server message: opcode first, as the packet library hands it to the
  // client's send routine (the connection adds length, checksum and encryption). Returns a
  // ticket that names the message in the link's own reports, 0 when it could not go out.
  virtual uint64_t Send(std::span<const uint8_t> bytes) = 0;
  // The server's events that have reached the client by `now_ms` and were not handed out yet,
  // in the order they arrived.
  virtual std::vector<ReceivedEvent> Receive(int64_t now_ms) = 0;
  // Enters the game with the character; the answer comes as events: LoginSuccess and the
  // world in view, or a Disconnect with the server's reason.
  virtual void Login(const LoginRequest& request) = 0;
  // The client drops the connection (its process ends).
  virtual void Close() = 0;
};

}  // namespace zarvik::sim
