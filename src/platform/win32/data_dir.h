#pragma once
// Where the program keeps its own data for this user on Windows: %APPDATA%\zarvik (the roaming
// application data folder), as UTF-8.
#include <optional>
#include <string>

namespace zarvik::platform::win32 {

// nullopt when APPDATA is not set (a service account with no profile).
std::optional<std::string> ZarvikDataDirectory();

}  // namespace zarvik::platform::win32
