#pragma once
// The readers behind GameParser, one family of messages per file. Each returns false for an
// opcode that is not of its family.
#include <cstdint>
#include <vector>

#include "protocol/parse_context.h"

namespace zarvik::protocol::detail {

bool ParseMapMessage(uint8_t opcode, ParseContext& c, Position& center,
                     std::vector<ServerMessage>& out);
bool ParseItemMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out);
bool ParseCreatureMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out);
bool ParsePlayerMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out);
bool ParseChatMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out);
bool ParseTradeMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out);

}  // namespace zarvik::protocol::detail
