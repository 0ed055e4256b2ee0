#pragma once
// RSA over one 128-byte block, as the game's first messages carry their keys and credentials.
// The client holds only the public half of the server's key; the private half exists for the
// tests and for anyone who plays the server's side.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zarvik::protocol {

using RsaBlock = std::array<uint8_t, 128>;

class RsaKey {
 public:
  // A public key from its modulus in decimal, with e = 65537.
  static RsaKey Public(const std::string& modulus_decimal);
  // A full key from its two primes in decimal, with e = 65537.
  static RsaKey FromPrimes(const std::string& p_decimal, const std::string& q_decimal);
  // The key the open-source 10.98 server is built with.
  static RsaKey ServerDefault();

  RsaKey(RsaKey&&) noexcept;
  RsaKey& operator=(RsaKey&&) noexcept;
  ~RsaKey();

  // The block read as a big-endian number below the modulus, raised to e; big-endian out.
  RsaBlock Encrypt(const RsaBlock& block) const;
  // Needs the private half; throws std::logic_error without it.
  RsaBlock Decrypt(const RsaBlock& block) const;
  std::string ModulusDecimal() const;

 private:
  struct Numbers;
  explicit RsaKey(std::unique_ptr<Numbers> numbers);
  std::unique_ptr<Numbers> numbers_;
};

}  // namespace zarvik::protocol
