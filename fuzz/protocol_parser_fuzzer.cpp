// The readers of what a game server sends, fed arbitrary bytes: the game message parser (from
// any view centre), the login reply, items.otb and the packet opener. None may read past its
// input, loop for ever or report success for a message it did not read whole.
//
// Input: the first byte picks the reader (0 to 3), the next five the parser's view centre; the
// rest is the packet, reply or file.
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_stand.h"
#include "protocol/framing.h"
#include "protocol/game_parser.h"
#include "protocol/item_types.h"
#include "protocol/login.h"

namespace {

using zarvik::fuzz::Check;
namespace protocol = zarvik::protocol;

// A few of each wire layout: plain, stackable, fluid, animated, and one of each that clashes
// with the creature markers' neighbourhood.
const protocol::ItemTypes& Types() {
  static const protocol::ItemTypes types = [] {
    protocol::ItemTypes t;
    t.Add({2160, 3043, true, false, false, false, false, 0, false});
    t.Add({2152, 3035, true, false, false, false, false, 0, false});
    t.Add({1987, 2853, false, false, false, false, false, 0, true});
    t.Add({2006, 2874, false, true, false, false, false, 0, false});
    t.Add({4526, 4526, false, false, true, true, false, 0, false});
    t.Add({100, 100, false, false, false, false, true, 1, false});
    t.Add({5792, 5792, false, false, false, false, false, 0, false});
    return t;
  }();
  return types;
}

void FuzzParser(std::span<const uint8_t> data) {
  if (data.size() < 5) return;
  protocol::GameParser parser(Types());
  parser.set_center({static_cast<uint16_t>(data[0] | (data[1] << 8)),
                     static_cast<uint16_t>(data[2] | (data[3] << 8)), data[4]});
  const auto packet = data.subspan(5);
  const protocol::ParseResult r = parser.Parse(packet);
  Check(r.messages.size() == r.starts.size(), "a message without its start");
  if (r.ok()) {
    Check(packet.empty() || !r.messages.empty(), "a packet read as nothing");
  } else {
    Check(r.offset < packet.size(), "a failure beyond the packet");
    Check(!r.Describe().empty(), "a failure without words");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  const std::span<const uint8_t> data(bytes + 1, size - 1);
  switch (bytes[0] % 4) {
    case 0: FuzzParser(data); break;
    case 1: protocol::ParseLoginReply(data); break;
    case 2: {
      std::string error;
      const auto types = protocol::ItemTypes::FromOtb(data, error);
      Check(types.has_value() == error.empty(), "items.otb neither read nor refused");
      break;
    }
    default: {
      const protocol::Opened opened = protocol::OpenPayload(data, protocol::XteaKey{1, 2, 3, 4});
      Check(opened.ok() || opened.body.empty(), "a refused packet with a body");
      Check(opened.body.size() <= data.size(), "a body longer than its packet");
      break;
    }
  }
  return 0;
}
