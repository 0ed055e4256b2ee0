#include "protocol/game_parser.h"

#include <cstdio>

#include "protocol/parsers.h"

namespace zarvik::protocol {

std::string ParseResult::Describe() const {
  char head[48];
  std::snprintf(head, sizeof head, "opcode 0x%02X at byte %zu: ", opcode, offset);
  return head + error;
}

ParseResult GameParser::Parse(std::span<const uint8_t> packet) {
  ParseResult result;
  WireReader r(packet);
  while (!r.AtEnd()) {
    const size_t start = r.position();
    const uint8_t opcode = r.U8();
    detail::ParseContext c{r, items_, {}};
    const bool known = detail::ParseMapMessage(opcode, c, center_, result.messages) ||
                       detail::ParseItemMessage(opcode, c, result.messages) ||
                       detail::ParseCreatureMessage(opcode, c, result.messages) ||
                       detail::ParsePlayerMessage(opcode, c, result.messages) ||
                       detail::ParseChatMessage(opcode, c, result.messages) ||
                       detail::ParseTradeMessage(opcode, c, result.messages);
    if (!known) c.Fail("unknown message");
    if (!r.ok()) c.Fail("message ends early");
    if (!c.error.empty()) {
      // Every reader leaves one message, read or not: a half-read one is not kept.
      if (known) result.messages.pop_back();
      result.error = c.error;
      result.opcode = opcode;
      result.offset = start;
      return result;
    }
    result.starts.push_back(start);
  }
  return result;
}

}  // namespace zarvik::protocol
