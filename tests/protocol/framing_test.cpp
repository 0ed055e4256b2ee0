// Packets in and out: what the server reads of ours and what we read of its.
#include <gtest/gtest.h>

#include "protocol/adler32.h"
#include "protocol/framing.h"
#include "protocol/wire.h"

namespace zarvik::protocol {
namespace {

const XteaKey kKey{0x11111111, 0x22222222, 0x33333333, 0x44444444};

TEST(Framing, EncryptedPacketReadsBackAsTheServerReadsIt) {
  const std::vector<uint8_t> body{0x96, 0x01, 0x02, 0x00, 'h', 'i'};
  const std::vector<uint8_t> packet = FrameEncrypted(body, kKey);
  WireReader r(packet);
  // Length, checksum over the rest, then a multiple of 8 the server can decrypt.
  EXPECT_EQ(r.U16(), packet.size() - 2);
  const std::span<const uint8_t> rest(packet.begin() + 6, packet.end());
  EXPECT_EQ(r.U32(), Adler32(rest));
  EXPECT_EQ(rest.size() % 8, 0u);
  std::vector<uint8_t> plain(rest.begin(), rest.end());
  XteaDecrypt(plain, kKey);
  EXPECT_EQ(plain[0] | (plain[1] << 8), 6);
  EXPECT_EQ(std::vector<uint8_t>(plain.begin() + 2, plain.begin() + 8), body);
}

TEST(Framing, ReaderCutsAStreamFedInPieces) {
  std::vector<uint8_t> stream = FrameEncrypted(std::vector<uint8_t>{0x1D}, kKey);
  const std::vector<uint8_t> second = FrameEncrypted(std::vector<uint8_t>{0x1E, 0x0A}, kKey);
  stream.insert(stream.end(), second.begin(), second.end());
  FrameReader reader;
  std::vector<std::vector<uint8_t>> bodies;
  for (uint8_t byte : stream) {
    reader.Feed(std::vector<uint8_t>{byte});
    while (auto payload = reader.Next()) {
      const Opened opened = OpenPayload(*payload, kKey);
      ASSERT_TRUE(opened.ok()) << opened.error;
      bodies.push_back(opened.body);
    }
  }
  EXPECT_EQ(bodies, (std::vector<std::vector<uint8_t>>{{0x1D}, {0x1E, 0x0A}}));
}

TEST(Framing, BrokenPacketsAreReportedNotRead) {
  const std::vector<uint8_t> good = FrameEncrypted(std::vector<uint8_t>{0x1D}, kKey);
  const std::vector<uint8_t> payload(good.begin() + 2, good.end());
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
  };
  std::vector<uint8_t> flipped = payload;
  flipped.back() ^= 0x01;
  std::vector<uint8_t> short_one(payload.begin(), payload.end() - 1);
  short_one[0] = 0;  // any checksum: the length is what is wrong
  Case cases[] = {
      {"checksum", flipped},
      {"not a multiple of 8", {}},
      {"shorter than the checksum", {1, 2}},
  };
  {
    // A right checksum over a wrong length.
    WireWriter w;
    const std::vector<uint8_t> rest(payload.begin() + 4, payload.end() - 1);
    w.U32(Adler32(rest)).Bytes(rest);
    cases[1].payload = w.bytes();
  }
  for (const Case& c : cases) EXPECT_FALSE(OpenPayload(c.payload, kKey).ok()) << c.name;
  // The wrong key: the inner length comes out as noise, almost always beyond the packet.
  const Opened wrong = OpenPayload(payload, XteaKey{9, 9, 9, 9});
  EXPECT_TRUE(!wrong.ok() || wrong.body != std::vector<uint8_t>{0x1D});
}

TEST(Framing, ZeroLengthBreaksTheStream) {
  FrameReader reader;
  reader.Feed(std::vector<uint8_t>{0x00, 0x00, 0x01});
  EXPECT_FALSE(reader.Next());
  EXPECT_FALSE(reader.error().empty());
  reader.Feed(FrameEncrypted(std::vector<uint8_t>{0x1D}, kKey));
  EXPECT_FALSE(reader.Next()) << "nothing after a broken length";
}

}  // namespace
}  // namespace zarvik::protocol
