#pragma once
// Where per-user files live: $XDG_CONFIG_HOME, else $HOME/.config (the home directory taken from
// the password database when HOME is unset).
#include <optional>
#include <string>

namespace zarvik::platform {

// The user's configuration directory; nullopt when the user has no home at all. A relative
// XDG_CONFIG_HOME is ignored, as the base-directory convention asks.
std::optional<std::string> UserConfigDirectory();

// Our own directory inside it: <config>/zarvik.
std::optional<std::string> ZarvikConfigDirectory();

}  // namespace zarvik::platform
