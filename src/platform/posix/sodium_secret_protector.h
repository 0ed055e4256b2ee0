#pragma once
// The stored password's protection on POSIX systems: libsodium's secretbox (XSalsa20-Poly1305)
// under a random key of this user's, kept in <directory>/secret.key with mode 0600.
//
// The key is made on the first Protect and read back by every later run; a protected value
// opens only with the key it was sealed with, so another user, or the same user on another
// machine, gets nullopt. Protected bytes are the 24-byte nonce followed by the sealed text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/secret_protector.h"

namespace zarvik::platform {

class SodiumSecretProtector : public SecretProtector {
 public:
  static constexpr const char* kKeyFileName = "secret.key";

  // `directory` holds the key file; it is created (mode 0700) when the first key is made.
  explicit SodiumSecretProtector(std::string directory);
  // The user's own directory (ZarvikConfigDirectory); with none, protection is not available.
  SodiumSecretProtector();
  ~SodiumSecretProtector() override;
  SodiumSecretProtector(const SodiumSecretProtector&) = delete;
  SodiumSecretProtector& operator=(const SodiumSecretProtector&) = delete;

  // nullopt when no key can be read or made (no home, a refused key file, a full disk).
  std::optional<std::string> Protect(const std::string& secret) override;
  std::optional<std::string> Unprotect(const std::string& protected_bytes) override;

  std::string WhyUnavailable() const override;

  std::string KeyPath() const;

 private:
  // Reads the key file; makes one first when `create` is set and there is none.
  bool LoadKey(bool create);

  std::optional<std::string> directory_;
  std::array<unsigned char, 32> key_{};
  bool have_key_ = false;
};

}  // namespace zarvik::platform
