#pragma once
// The recorded server session (fixtures/tfs_session.txt): its login replies, every game packet of
// each connection, its game messages one per entry with the view centre before each, and the
// item types they use.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/item_types.h"
#include "protocol/wire.h"

namespace zarvik::protocol::testing {

struct RecordedMessage {
  std::string who;  // "stand" or "ann": whose connection received it
  Position center;
  std::vector<uint8_t> bytes;
  uint8_t opcode() const { return bytes.empty() ? 0 : bytes[0]; }
};

struct RecordedSession {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> logins;  // who, reply
  std::vector<RecordedMessage> messages;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> packets;  // who, every game packet
  ItemTypes items;
};

inline std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

inline RecordedSession LoadSession() {
  RecordedSession s;
  std::ifstream in(std::string(ZARVIK_PROTOCOL_FIXTURES) + "/tfs_session.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "login") {
      std::string who, hex;
      words >> who >> hex;
      s.logins.emplace_back(who, FromHex(hex));
    } else if (kind == "packet") {
      std::string who, hex;
      words >> who >> hex;
      s.packets.emplace_back(who, FromHex(hex));
    } else if (kind == "msg") {
      RecordedMessage m;
      int x, y, z;
      std::string hex;
      words >> m.who >> x >> y >> z >> hex;
      m.center = {static_cast<uint16_t>(x), static_cast<uint16_t>(y), static_cast<uint8_t>(z)};
      m.bytes = FromHex(hex);
      s.messages.push_back(std::move(m));
    } else if (kind == "item") {
      ItemType t;
      int client, server, order;
      std::string flags;
      words >> client >> server >> flags >> order;
      t.client_id = static_cast<uint16_t>(client);
      t.server_id = static_cast<uint16_t>(server);
      t.stackable = flags[0] == '1';
      t.fluid = flags[1] == '1';
      t.animated = flags[2] == '1';
      t.ground = flags[3] == '1';
      t.on_top = flags[4] == '1';
      t.container = flags[5] == '1';
      t.top_order = static_cast<uint8_t>(order);
      s.items.Add(t);
    }
  }
  return s;
}

}  // namespace zarvik::protocol::testing
