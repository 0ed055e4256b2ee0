#pragma once
// Reads the game server's packets into typed messages. A packet holds several messages one
// after another with nothing between them, so a message that does not read whole leaves the
// rest unreadable: the parser reports it (opcode, offset, reason) and the connection must close.
//
// The parser keeps the one piece of the client's state that the format itself depends on: the
// centre of the map view, which map messages move as the real client moves it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "protocol/item_types.h"
#include "protocol/server_messages.h"

namespace zarvik::protocol {

struct ParseResult {
  std::vector<ServerMessage> messages;  // the messages read, up to the failure
  std::vector<size_t> starts;           // where each of them began in the packet
  std::string error;                    // empty when the whole packet read
  uint8_t opcode = 0;                   // of the message that failed
  size_t offset = 0;                    // where that message began in the packet
  bool ok() const { return error.empty(); }
  // "opcode 0x6A at byte 12: unknown item 4711", for the debug log.
  std::string Describe() const;
};

class GameParser {
 public:
  explicit GameParser(const ItemTypes& items) : items_(items) {}

  ParseResult Parse(std::span<const uint8_t> packet);
  const Position& center() const { return center_; }
  // Where the view stands before the next packet (a test's or a recording's starting point).
  void set_center(const Position& center) { center_ = center; }

 private:
  const ItemTypes& items_;
  Position center_;
};

}  // namespace zarvik::protocol
