// The ciphers and the checksum against published values and the server's own key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/adler32.h"
#include "protocol/rsa.h"
#include "protocol/xtea.h"

namespace zarvik::protocol {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Adler32, PublishedValues) {
  struct Case {
    const char* text;
    uint32_t expected;
  } cases[] = {
      {"", 0x00000001},
      {"a", 0x00620062},
      {"abc", 0x024D0127},
      {"Wikipedia", 0x11E60398},
      {"message digest", 0x29750586},
  };
  for (const Case& c : cases) EXPECT_EQ(Adler32(Bytes(c.text)), c.expected) << c.text;
}

TEST(Adler32, LongInputReducesBeforeOverflow) {
  // 100000 bytes of 0xFF: the sums overflow 32 bits unless reduced in blocks.
  const std::vector<uint8_t> ones(100000, 0xFF);
  uint64_t a = 1, b = 0;
  for (uint8_t byte : ones) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(Adler32(ones), static_cast<uint32_t>((b << 16) | a));
}

// The words of the published vectors are big-endian; the game stores each 32-bit half
// little-endian, so the bytes are the vector's words turned around.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> out;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
  }
  return out;
}

TEST(Xtea, PublishedVectors) {
  struct Case {
    XteaKey key;
    uint32_t plain[2], cipher[2];
  } cases[] = {
      {{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F}, {0x41424344, 0x45464748},
       {0x497DF3D0, 0x72612CB5}},
      {{0, 0, 0, 0}, {0, 0}, {0xDEE9D4D8, 0xF7131ED9}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> block = Words({c.plain[0], c.plain[1]});
    XteaEncrypt(block, c.key);
    EXPECT_EQ(block, Words({c.cipher[0], c.cipher[1]}));
    XteaDecrypt(block, c.key);
    EXPECT_EQ(block, Words({c.plain[0], c.plain[1]}));
  }
}

TEST(Xtea, EveryBlockOfALongerMessage) {
  const XteaKey key{1, 2, 3, 4};
  std::vector<uint8_t> message(24);
  for (size_t i = 0; i < message.size(); ++i) message[i] = static_cast<uint8_t>(i);
  std::vector<uint8_t> encrypted = message;
  XteaEncrypt(encrypted, key);
  // Equal plain blocks would show as equal cipher blocks; these differ, and none is left plain.
  for (size_t at = 0; at < message.size(); at += 8) {
    EXPECT_NE(std::vector<uint8_t>(encrypted.begin() + at, encrypted.begin() + at + 8),
              std::vector<uint8_t>(message.begin() + at, message.begin() + at + 8));
  }
  XteaDecrypt(encrypted, key);
  EXPECT_EQ(encrypted, message);
}

TEST(Rsa, ServerKeyIsTheKnownModulus) {
  // The modulus the game's 10.x clients carry for open-source servers.
  EXPECT_EQ(RsaKey::ServerDefault().ModulusDecimal(),
            "109120132967399429278860960508995541528237502902798129123468757937266291492576446"
            "330739696001110603907230888610072655818825358503429057592827629436413108566029093"
            "628212635953836686562675849720620786279431090218017681061521755056710823876476444"
            "260558147179707119674283982419152118103759076030616683978566631413");
}

TEST(Rsa, PublicHalfEncryptsWhatThePrivateHalfDecrypts) {
  const RsaKey server = RsaKey::ServerDefault();
  const RsaKey client = RsaKey::Public(server.ModulusDecimal());
  RsaBlock block{};
  for (size_t i = 1; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7);
  const RsaBlock sealed = client.Encrypt(block);
  EXPECT_NE(sealed, block);
  EXPECT_EQ(server.Decrypt(sealed), block);
  // Leading zero bytes of a small number keep their places.
  RsaBlock small{};
  small[127] = 5;
  EXPECT_EQ(server.Decrypt(client.Encrypt(small)), small);
  EXPECT_THROW(client.Decrypt(sealed), std::logic_error);
}

}  // namespace
}  // namespace zarvik::protocol
