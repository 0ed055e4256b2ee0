#pragma once
// Where per-user files live, by the base-directory convention: settings under $XDG_CONFIG_HOME
// (else $HOME/.config), data the program keeps for itself under $XDG_DATA_HOME (else
// $HOME/.local/share). The home directory is taken from the password database when HOME is unset.
#include <optional>
#include <string>

namespace zarvik::platform {

// The user's configuration directory; nullopt when the user has no home at all. A relative
// XDG_CONFIG_HOME is ignored, as the base-directory convention asks.
std::optional<std::string> UserConfigDirectory();

// Our own directory inside it: <config>/zarvik.
std::optional<std::string> ZarvikConfigDirectory();

// The user's data directory, the same way from XDG_DATA_HOME and $HOME/.local/share.
std::optional<std::string> UserDataDirectory();

// Our own directory inside it: <data>/zarvik (the journals of the stand's books).
std::optional<std::string> ZarvikDataDirectory();

}  // namespace zarvik::platform
