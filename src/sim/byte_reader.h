#pragma once
// Reads the fields of a client message, little-endian, and remembers when it ran out of bytes,
// so that a truncated message is refused rather than read past its end.
#include <cstdint>
#include <span>
#include <string>

namespace zarvik::sim {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint8_t U8() {
    if (pos_ + 1 > bytes_.size()) return Fail();
    return bytes_[pos_++];
  }
  uint16_t U16() {
    if (pos_ + 2 > bytes_.size()) return Fail();
    const uint16_t v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  // A 16-bit length, then that many bytes.
  std::string String() {
    const uint16_t n = U16();
    if (!ok_ || pos_ + n > bytes_.size()) {
      Fail();
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  bool ok() const { return ok_; }

 private:
  uint8_t Fail() {
    ok_ = false;
    pos_ = bytes_.size();
    return 0;
  }
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// A position as messages carry it: x and y 16-bit, z 8-bit. x 0xFFFF marks a container slot
// (y 0x40 + container number, z the slot) or an equipment slot (y below 0x40).
struct WirePosition {
  uint16_t x = 0, y = 0;
  uint8_t z = 0;
  bool InContainer() const { return x == 0xFFFF && (y & 0x40) != 0; }
  bool InEquipment() const { return x == 0xFFFF && (y & 0x40) == 0; }
  int32_t ContainerNumber() const { return y & 0x0F; }
};

inline WirePosition ReadPosition(ByteReader& r) {
  WirePosition p;
  p.x = r.U16();
  p.y = r.U16();
  p.z = r.U8();
  return p;
}

}  // namespace zarvik::sim
