#pragma once
// How the auto-connect password travels through the settings file: never as typed, but as the
// per-user protected bytes, written as "enc:" and their lower-case hex digits. Nothing here logs.
#include <optional>
#include <string>
#include <string_view>

#include "platform/secret_protector.h"

namespace zarvik::app {

inline constexpr std::string_view kProtectedPrefix = "enc:";

// The value Save writes for `password`; nullopt when the platform cannot protect it. Then the
// password is not stored at all (Save writes an empty value and says so): writing it in clear
// text would be worse than losing it.
std::optional<std::string> ProtectedPasswordValue(platform::SecretProtector& secrets,
                                                  const std::string& password);

// The password Load puts into the box for a stored value: a value in the protected form is
// opened, and becomes "" when it cannot be (bad hex, another user, another machine); any other
// value (a hand-written file) is the password itself.
std::string PasswordFromValue(platform::SecretProtector& secrets, std::string_view value);

}  // namespace zarvik::app
