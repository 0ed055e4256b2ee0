// The first messages: ours as the server reads them, the server's as it sent them.
#include <gtest/gtest.h>

#include "fixture.h"
#include "protocol/framing.h"
#include "protocol/login.h"
#include "protocol/wire.h"

namespace zarvik::protocol {
namespace {

const XteaKey kKey{0xA1B2C3D4, 5, 6, 7};

RsaBlock BlockAt(const std::vector<uint8_t>& packet, size_t at) {
  RsaBlock block;
  std::copy(packet.begin() + at, packet.begin() + at + 128, block.begin());
  return RsaKey::ServerDefault().Decrypt(block);
}

// The server skips the length, checksum, protocol, system and version fields and 17 more,
// decrypts the next 128 bytes for the key and the account, and the last 128 for the token.
TEST(Login, PacketReadsAsTheLoginServerReadsIt) {
  const RsaKey key = RsaKey::ServerDefault();
  const std::vector<uint8_t> packet = BuildLoginPacket({"ann", "secret"}, kKey, key);
  ASSERT_EQ(packet.size(), 2 + 4 + 1 + 2 + 2 + 17 + 128 + 128u);
  WireReader head(packet);
  head.Skip(6);
  EXPECT_EQ(head.U8(), 0x01);
  head.U16();
  EXPECT_EQ(head.U16(), 1098);
  const RsaBlock first = BlockAt(packet, 28);
  WireReader r(first);
  EXPECT_EQ(r.U8(), 0);
  for (uint32_t part : kKey) EXPECT_EQ(r.U32(), part);
  EXPECT_EQ(r.String(), "ann");
  EXPECT_EQ(r.String(), "secret");
  const RsaBlock second = BlockAt(packet, packet.size() - 128);
  EXPECT_EQ(second[0], 0);
  EXPECT_EQ(second[1] | (second[2] << 8), 0) << "an empty token";
}

TEST(Login, CredentialsTooLongForTheBlockBuildNothing) {
  EXPECT_TRUE(BuildLoginPacket({std::string(60, 'a'), std::string(60, 'b')}, kKey,
                               RsaKey::ServerDefault())
                  .empty());
}

TEST(Login, GamePacketReadsAsTheGameServerReadsIt) {
  const std::vector<uint8_t> packet = BuildGameLoginPacket(
      {"ann\nann", "Ann", {0x5F000001, 0xAB}}, kKey, RsaKey::ServerDefault());
  // Length, checksum, protocol, system, version and 7 more, then one block.
  ASSERT_EQ(packet.size(), 2 + 4 + 1 + 2 + 2 + 7 + 128u);
  const RsaBlock block = BlockAt(packet, 18);
  WireReader r(block);
  EXPECT_EQ(r.U8(), 0);
  for (uint32_t part : kKey) EXPECT_EQ(r.U32(), part);
  EXPECT_EQ(r.U8(), 0) << "gamemaster flag";
  EXPECT_EQ(r.String(), "ann\nann");
  EXPECT_EQ(r.String(), "Ann");
  EXPECT_EQ(r.U32(), 0x5F000001u);
  EXPECT_EQ(r.U8(), 0xAB);
}

TEST(Login, ChallengeAsTheGameServerGreets) {
  const std::vector<uint8_t> greeting{0x06, 0x00, 0x1F, 0x01, 0x02, 0x03, 0x04, 0x99};
  const auto challenge = ParseChallenge(greeting);
  ASSERT_TRUE(challenge);
  EXPECT_EQ(challenge->timestamp, 0x04030201u);
  EXPECT_EQ(challenge->random, 0x99);
  EXPECT_FALSE(ParseChallenge(std::vector<uint8_t>{0x06, 0x00, 0x1E, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(ParseChallenge(std::vector<uint8_t>{0x06, 0x00, 0x1F, 1, 2}));
}

TEST(Login, RecordedRepliesOfTheLoginServer) {
  const auto session = testing::LoadSession();
  ASSERT_EQ(session.logins.size(), 3u);
  const LoginReply refused = ParseLoginReply(session.logins[0].second);
  EXPECT_EQ(refused.malformed, "");
  EXPECT_EQ(refused.error, "Account name or password is not correct.");
  EXPECT_TRUE(refused.characters.empty());

  const LoginReply stand = ParseLoginReply(session.logins[1].second);
  EXPECT_EQ(stand.malformed, "");
  EXPECT_EQ(stand.error, "");
  EXPECT_EQ(stand.session_key, "stand\nstand");
  ASSERT_EQ(stand.worlds.size(), 1u);
  EXPECT_EQ(stand.worlds[0].host, "127.0.0.1");
  EXPECT_NE(stand.worlds[0].port, 0);
  ASSERT_EQ(stand.characters.size(), 1u);
  EXPECT_EQ(stand.characters[0].name, "Stand Keeper");
  EXPECT_EQ(stand.characters[0].world, stand.worlds[0].id);

  // Cut anywhere, the reply says it is short instead of inventing characters.
  const auto& bytes = session.logins[2].second;
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    const LoginReply partial = ParseLoginReply(std::span(bytes).first(cut));
    EXPECT_TRUE(!partial.malformed.empty() || partial.characters.empty()) << cut;
  }
}

}  // namespace
}  // namespace zarvik::protocol
