#pragma once
// A stand-in for the per-user secret protection: reversible but not readable, deterministic so
// that two saves give the same bytes, and able to play "another user" or "no protection".
#include <optional>
#include <string>

#include "platform/secret_protector.h"

namespace zarvik::app::testing {

class FakeSecrets : public platform::SecretProtector {
 public:
  bool available = true;  // false: Protect cannot protect
  bool foreign = false;   // true: Unprotect cannot open anything (another user)
  int protect_calls = 0;

  std::optional<std::string> Protect(const std::string& secret) override {
    ++protect_calls;
    if (!available) return std::nullopt;
    std::string sealed = "\x01";
    for (char c : secret) sealed += static_cast<char>(c ^ 0x5A);
    sealed += '\0';  // protected bytes may hold any byte value
    return sealed;
  }

  std::string WhyUnavailable() const override { return "no key for this user"; }

  std::optional<std::string> Unprotect(const std::string& sealed) override {
    if (foreign || sealed.size() < 2 || sealed.front() != '\x01' || sealed.back() != '\0') {
      return std::nullopt;
    }
    std::string secret;
    for (size_t i = 1; i + 1 < sealed.size(); ++i) secret += static_cast<char>(sealed[i] ^ 0x5A);
    return secret;
  }
};

}  // namespace zarvik::app::testing
