#pragma once
// Packets on the wire: a 16-bit length, the Adler-32 checksum of what follows, then the payload.
// Once the keys are exchanged the payload is XTEA-encrypted and holds its own 16-bit length in
// front of the message bytes, padded to a multiple of 8.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/xtea.h"

namespace zarvik::protocol {

// The largest packet the server accepts or sends, length field included.
constexpr size_t kMaxPacketSize = 24590;

// A first message (login, game login): checksummed, not encrypted.
std::vector<uint8_t> FramePlain(std::span<const uint8_t> body);
// Every later message.
std::vector<uint8_t> FrameEncrypted(std::span<const uint8_t> body, const XteaKey& key);

struct Opened {
  std::vector<uint8_t> body;
  std::string error;  // empty when the packet opened
  bool ok() const { return error.empty(); }
};

// One payload as FrameReader returns it (without its length field). Without a key the payload
// is taken as plain (the game server's greeting before the keys are known).
Opened OpenPayload(std::span<const uint8_t> payload, const std::optional<XteaKey>& key);

// Cuts a byte stream into payloads.
class FrameReader {
 public:
  void Feed(std::span<const uint8_t> bytes);
  // The next whole payload, or nothing yet. A length of 0 or beyond the largest packet breaks
  // the stream for good: error() says so and no more payloads come.
  std::optional<std::vector<uint8_t>> Next();
  const std::string& error() const { return error_; }

 private:
  std::vector<uint8_t> pending_;
  std::string error_;
};

}  // namespace zarvik::protocol
