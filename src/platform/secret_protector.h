#pragma once
// Per-user protection of the stored account password: DPAPI on Windows, libsodium secretbox
// with a per-user key file elsewhere. Called from the main thread; blocks briefly for file I/O.
#include <optional>
#include <string>

namespace zarvik::platform {

class SecretProtector {
 public:
  virtual ~SecretProtector() = default;
  // Opaque protected bytes; nullopt when protection is not available.
  virtual std::optional<std::string> Protect(const std::string& secret) = 0;
  // The secret back; nullopt when the bytes cannot be opened (another user, another machine).
  virtual std::optional<std::string> Unprotect(const std::string& protected_bytes) = 0;
  // Why Protect cannot protect, in words for the user ("... cannot be read or made").
  virtual std::string WhyUnavailable() const { return "this user's password protection failed"; }
};

}  // namespace zarvik::platform
