#pragma once
// SecretProtector on DPAPI: the password is sealed for the current Windows user on this machine.
#include "platform/secret_protector.h"

namespace zarvik::platform::win32 {

class Win32SecretProtector : public SecretProtector {
 public:
  std::optional<std::string> Protect(const std::string& secret) override;
  std::optional<std::string> Unprotect(const std::string& protected_bytes) override;
};

}  // namespace zarvik::platform::win32
