#pragma once
// The first messages of a connection: to the login server (account and password, answered by
// the character list) and to the game server (greeted by a challenge, answered by the game
// login with the chosen character). Both carry the XTEA key inside an RSA block.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/rsa.h"
#include "protocol/xtea.h"

namespace zarvik::protocol {

constexpr uint16_t kClientVersion = 1098;
constexpr uint16_t kClientOsWindows = 2;

struct Credentials {
  std::string account;
  std::string password;
};

// The whole first packet, framed. Empty when account and password do not fit the RSA block.
std::vector<uint8_t> BuildLoginPacket(const Credentials& who, const XteaKey& key,
                                      const RsaKey& server_key);

struct World {
  uint8_t id = 0;
  std::string name;
  std::string host;
  uint16_t port = 0;
};

struct CharacterListing {
  uint8_t world = 0;
  std::string name;
};

struct LoginReply {
  std::string error;        // the server's refusal ("Account name or password is not correct.")
  std::string motd;
  std::string session_key;  // "account\npassword", handed back to the game server
  std::vector<World> worlds;
  std::vector<CharacterListing> characters;
  bool premium = false;
  uint32_t premium_until = 0;
  std::string malformed;    // why the reply did not read, if it did not
};

// The login server's answer, decrypted.
LoginReply ParseLoginReply(std::span<const uint8_t> body);

struct Challenge {
  uint32_t timestamp = 0;
  uint8_t random = 0;
};

// The game server's greeting: the payload after the checksum (a 16-bit length, 0x1F, the
// timestamp and the random byte).
std::optional<Challenge> ParseChallenge(std::span<const uint8_t> greeting);

struct GameLogin {
  std::string session_key;
  std::string character;
  Challenge challenge;
};

// The game login, framed. Empty when it does not fit the RSA block.
std::vector<uint8_t> BuildGameLoginPacket(const GameLogin& login, const XteaKey& key,
                                          const RsaKey& server_key);

}  // namespace zarvik::protocol
