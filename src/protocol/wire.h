#pragma once
// Little-endian reading and writing of the game's wire format. The reader remembers the first
// place it ran out of bytes, so that a truncated message is reported instead of read past its
// end; every value read after that is zero.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zarvik::protocol {

struct Position {
  uint16_t x = 0, y = 0;
  uint8_t z = 0;
  auto operator<=>(const Position&) const = default;
};

class WireReader {
 public:
  explicit WireReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t U8() { return static_cast<uint8_t>(Take(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
  uint64_t U64() { return Take(8); }
  // The next 16-bit value without consuming it; 0 when fewer than two bytes are left.
  uint16_t PeekU16() const {
    if (!ok_ || pos_ + 2 > bytes_.size()) return 0;
    return static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
  }
  // A 16-bit length, then that many bytes.
  std::string String() {
    const uint16_t n = U16();
    if (!Has(n)) return Fail(), std::string();
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  Position ReadPosition() {
    Position p;
    p.x = U16();
    p.y = U16();
    p.z = U8();
    return p;
  }
  void Skip(size_t n) {
    if (!Has(n)) return Fail();
    pos_ += n;
  }

  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  bool Has(size_t n) const { return ok_ && pos_ + n <= bytes_.size(); }
  void Fail() {
    ok_ = false;
    pos_ = bytes_.size();
  }
  uint64_t Take(size_t n) {
    if (!Has(n)) return Fail(), 0;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

class WireWriter {
 public:
  WireWriter& U8(uint8_t v) { return Put(v, 1); }
  WireWriter& U16(uint16_t v) { return Put(v, 2); }
  WireWriter& U32(uint32_t v) { return Put(v, 4); }
  WireWriter& U64(uint64_t v) { return Put(v, 8); }
  WireWriter& String(const std::string& s) {
    U16(static_cast<uint16_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  WireWriter& WritePosition(const Position& p) { return U16(p.x).U16(p.y).U8(p.z); }
  WireWriter& Bytes(std::span<const uint8_t> b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  WireWriter& Put(uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

}  // namespace zarvik::protocol
