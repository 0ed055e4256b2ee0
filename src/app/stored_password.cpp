#include "app/stored_password.h"

#include <optional>

namespace zarvik::app {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

std::string ToHex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 0x0F];
  }
  return hex;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

}  // namespace

std::optional<std::string> ProtectedPasswordValue(platform::SecretProtector& secrets,
                                                  const std::string& password) {
  const std::optional<std::string> sealed = secrets.Protect(password);
  if (!sealed) return std::nullopt;
  return std::string(kProtectedPrefix) + ToHex(*sealed);
}

std::string PasswordFromValue(platform::SecretProtector& secrets, std::string_view value) {
  if (!value.starts_with(kProtectedPrefix)) return std::string(value);
  const std::optional<std::string> sealed = FromHex(value.substr(kProtectedPrefix.size()));
  if (!sealed) return "";
  return secrets.Unprotect(*sealed).value_or("");
}

}  // namespace zarvik::app
