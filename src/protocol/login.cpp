#include "protocol/login.h"

#include "protocol/framing.h"
#include "protocol/wire.h"

namespace zarvik::protocol {
namespace {

constexpr uint8_t kLoginProtocol = 0x01, kGameProtocol = 0x0A;

// A block that starts with 0 (so that it is below the modulus), padded to 128 bytes.
std::optional<RsaBlock> Block(const WireWriter& content, const RsaKey& key) {
  RsaBlock block{};
  if (content.bytes().size() + 1 > block.size()) return std::nullopt;
  std::copy(content.bytes().begin(), content.bytes().end(), block.begin() + 1);
  return key.Encrypt(block);
}

void Key(WireWriter& w, const XteaKey& key) {
  for (uint32_t part : key) w.U32(part);
}

}  // namespace

std::vector<uint8_t> BuildLoginPacket(const Credentials& who, const XteaKey& key,
                                      const RsaKey& server_key) {
  WireWriter secret;
  Key(secret, key);
  secret.String(who.account).String(who.password);
  WireWriter token;
  token.String("").U8(0);  // no authenticator token; do not stay logged in
  const auto first = Block(secret, server_key);
  const auto second = Block(token, server_key);
  if (!first || !second) return {};
  WireWriter w;
  w.U8(kLoginProtocol).U16(kClientOsWindows).U16(kClientVersion).U32(kClientVersion);
  w.U32(0).U32(0).U32(0).U8(0);  // data, sprite and picture signatures; preview state
  w.Bytes(*first).Bytes(*second);
  return FramePlain(w.bytes());
}

LoginReply ParseLoginReply(std::span<const uint8_t> body) {
  LoginReply reply;
  WireReader r(body);
  while (r.ok() && !r.AtEnd()) {
    const uint8_t opcode = r.U8();
    switch (opcode) {
      case 0x0A:
      case 0x0B: reply.error = r.String(); break;
      case 0x0C:
      case 0x0D: r.U8(); break;  // authenticator asked or refused; our accounts have none
      case 0x14: reply.motd = r.String(); break;
      case 0x28: reply.session_key = r.String(); break;
      case 0x64: {
        const uint8_t worlds = r.U8();
        for (int i = 0; i < worlds && r.ok(); ++i) {
          World w;
          w.id = r.U8();
          w.name = r.String();
          w.host = r.String();
          w.port = r.U16();
          r.U8();  // preview world
          reply.worlds.push_back(std::move(w));
        }
        const uint8_t characters = r.U8();
        for (int i = 0; i < characters && r.ok(); ++i) {
          CharacterListing c;
          c.world = r.U8();
          c.name = r.String();
          reply.characters.push_back(std::move(c));
        }
        r.U8();  // account status
        reply.premium = r.U8() != 0;
        reply.premium_until = r.U32();
        break;
      }
      default:
        reply.malformed = "unknown login message " + std::to_string(opcode);
        return reply;
    }
  }
  if (!r.ok()) reply.malformed = "login reply ends early";
  return reply;
}

std::optional<Challenge> ParseChallenge(std::span<const uint8_t> greeting) {
  WireReader r(greeting);
  const uint16_t length = r.U16();
  const uint8_t opcode = r.U8();
  Challenge c;
  c.timestamp = r.U32();
  c.random = r.U8();
  if (!r.ok() || length != 6 || opcode != 0x1F) return std::nullopt;
  return c;
}

std::vector<uint8_t> BuildGameLoginPacket(const GameLogin& login, const XteaKey& key,
                                          const RsaKey& server_key) {
  WireWriter secret;
  Key(secret, key);
  secret.U8(0);  // not a gamemaster client
  secret.String(login.session_key).String(login.character);
  secret.U32(login.challenge.timestamp).U8(login.challenge.random);
  const auto block = Block(secret, server_key);
  if (!block) return {};
  WireWriter w;
  w.U8(kGameProtocol).U16(kClientOsWindows).U16(kClientVersion).U32(kClientVersion);
  w.U8(0).U16(0);  // client type, data revision
  w.Bytes(*block);
  return FramePlain(w.bytes());
}

}  // namespace zarvik::protocol
