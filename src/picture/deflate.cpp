#include "picture/deflate.h"

#include <algorithm>
#include <array>

namespace zarvik::picture {
namespace {

constexpr int32_t kWindow = 32768;
constexpr int32_t kMinMatch = 3;
constexpr int32_t kMaxMatch = 258;
constexpr int32_t kMaxChain = 48;
constexpr int32_t kHashBits = 15;
constexpr int32_t kFullInsert = 32;
constexpr int32_t kNiceMatch = 128;  // long enough: the chain is not searched further

constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                    4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                    9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate's bit order: fields least significant bit first, Huffman codes most significant first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Bits(uint32_t value, int32_t count) {
    acc_ |= value << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
      acc_ >>= 8;
      filled_ -= 8;
    }
  }
  void Code(uint32_t code, int32_t length) {
    uint32_t reversed = 0;
    for (int32_t i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(reversed, length);
  }
  void Flush() {
    if (filled_ > 0) out_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
    acc_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint32_t acc_ = 0;
  int32_t filled_ = 0;
};

void Symbol(BitWriter& w, int32_t v) {
  if (v < 144) return w.Code(0x30 + static_cast<uint32_t>(v), 8);
  if (v < 256) return w.Code(0x190 + static_cast<uint32_t>(v - 144), 9);
  if (v < 280) return w.Code(static_cast<uint32_t>(v - 256), 7);
  w.Code(0xC0 + static_cast<uint32_t>(v - 280), 8);
}

template <size_t N>
size_t Bucket(const std::array<uint16_t, N>& bases, int32_t value) {
  return static_cast<size_t>(std::upper_bound(bases.begin(), bases.end(), value) - bases.begin()) -
         1;
}

void Match(BitWriter& w, int32_t length, int32_t distance) {
  const size_t l = Bucket(kLengthBase, length);
  Symbol(w, 257 + static_cast<int32_t>(l));
  w.Bits(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  const size_t d = Bucket(kDistanceBase, distance);
  w.Code(static_cast<uint32_t>(d), 5);
  w.Bits(static_cast<uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

uint32_t Hash(const uint8_t* p) {
  const uint32_t v = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

void Deflate(std::span<const uint8_t> data, BitWriter& w) {
  w.Bits(1, 1);  // the last block
  w.Bits(1, 2);  // fixed Huffman codes
  std::vector<int32_t> head(size_t{1} << kHashBits, -1);
  std::vector<int32_t> prev(kWindow, -1);
  const int32_t size = static_cast<int32_t>(data.size());
  auto insert = [&](int32_t at) {
    if (at + kMinMatch > size) return;
    const uint32_t h = Hash(&data[static_cast<size_t>(at)]);
    prev[static_cast<size_t>(at % kWindow)] = head[h];
    head[h] = at;
  };
  int32_t at = 0;
  while (at < size) {
    int32_t best = 0, best_distance = 0;
    if (at + kMinMatch <= size) {
      int32_t candidate = head[Hash(&data[static_cast<size_t>(at)])];
      const int32_t limit = std::min(kMaxMatch, size - at);
      for (int32_t chain = 0; candidate >= 0 && at - candidate <= kWindow && chain < kMaxChain;
           ++chain) {
        // A candidate that differs where the best match so far ends cannot beat it.
        if (best > 0 &&
            data[static_cast<size_t>(candidate + best)] != data[static_cast<size_t>(at + best)]) {
          const int32_t older = prev[static_cast<size_t>(candidate % kWindow)];
          if (older >= candidate) break;
          candidate = older;
          continue;
        }
        int32_t length = 0;
        while (length < limit && data[static_cast<size_t>(candidate + length)] ==
                                     data[static_cast<size_t>(at + length)]) {
          ++length;
        }
        if (length > best) {
          best = length;
          best_distance = at - candidate;
          if (length >= std::min(limit, kNiceMatch)) break;
        }
        const int32_t older = prev[static_cast<size_t>(candidate % kWindow)];
        if (older >= candidate) break;  // the slot was reused by a newer position
        candidate = older;
      }
    }
    if (best >= kMinMatch) {
      Match(w, best, best_distance);
      // Inside a long match (a run of one colour, a repeated row) only its ends go into the
      // hash chains: that keeps them short and costs next to nothing in size.
      if (best <= kFullInsert) {
        for (int32_t i = 0; i < best; ++i) insert(at + i);
      } else {
        for (int32_t i = 0; i < 4; ++i) insert(at + i);
        for (int32_t i = best - 4; i < best; ++i) insert(at + i);
      }
      at += best;
    } else {
      Symbol(w, data[static_cast<size_t>(at)]);
      insert(at);
      ++at;
    }
  }
  Symbol(w, 256);
  w.Flush();
}

}  // namespace

uint32_t Adler32(std::span<const uint8_t> data) {
  // 5552 bytes is the most that can be summed before b could overflow 32 bits.
  uint32_t a = 1, b = 0;
  for (size_t start = 0; start < data.size(); start += 5552) {
    const size_t end = std::min(data.size(), start + 5552);
    for (size_t i = start; i < end; ++i) {
      a += data[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data) {
  std::vector<uint8_t> out = {0x78, 0x01};  // deflate, 32K window, no dictionary
  BitWriter w(out);
  Deflate(data, w);
  const uint32_t adler = Adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(adler >> shift));
  return out;
}

}  // namespace zarvik::picture
