#include "protocol/framing.h"

#include "protocol/adler32.h"
#include "protocol/wire.h"

namespace zarvik::protocol {
namespace {

std::vector<uint8_t> WithHeader(std::span<const uint8_t> payload) {
  WireWriter w;
  w.U16(static_cast<uint16_t>(payload.size() + 4)).U32(Adler32(payload)).Bytes(payload);
  return std::move(w.bytes());
}

}  // namespace

std::vector<uint8_t> FramePlain(std::span<const uint8_t> body) { return WithHeader(body); }

std::vector<uint8_t> FrameEncrypted(std::span<const uint8_t> body, const XteaKey& key) {
  WireWriter inner;
  inner.U16(static_cast<uint16_t>(body.size())).Bytes(body);
  std::vector<uint8_t>& bytes = inner.bytes();
  while (bytes.size() % 8 != 0) bytes.push_back(0x33);
  XteaEncrypt(bytes, key);
  return WithHeader(bytes);
}

Opened OpenPayload(std::span<const uint8_t> payload, const std::optional<XteaKey>& key) {
  if (payload.size() < 4) return {{}, "packet shorter than its checksum"};
  WireReader r(payload);
  const uint32_t checksum = r.U32();
  const auto rest = payload.subspan(4);
  if (checksum != Adler32(rest)) return {{}, "checksum does not match"};
  if (!key) return {{rest.begin(), rest.end()}, {}};
  if (rest.size() % 8 != 0 || rest.empty()) return {{}, "encrypted part not a multiple of 8"};
  std::vector<uint8_t> plain(rest.begin(), rest.end());
  XteaDecrypt(plain, *key);
  WireReader inner(plain);
  const uint16_t length = inner.U16();
  if (length > plain.size() - 2) return {{}, "inner length beyond the packet"};
  return {{plain.begin() + 2, plain.begin() + 2 + length}, {}};
}

void FrameReader::Feed(std::span<const uint8_t> bytes) {
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

std::optional<std::vector<uint8_t>> FrameReader::Next() {
  if (!error_.empty() || pending_.size() < 2) return std::nullopt;
  const size_t length = pending_[0] | (pending_[1] << 8);
  if (length == 0 || length + 2 > kMaxPacketSize) {
    error_ = "packet length " + std::to_string(length) + " out of range";
    return std::nullopt;
  }
  if (pending_.size() < length + 2) return std::nullopt;
  std::vector<uint8_t> payload(pending_.begin() + 2, pending_.begin() + 2 + length);
  pending_.erase(pending_.begin(), pending_.begin() + 2 + length);
  return payload;
}

}  // namespace zarvik::protocol
