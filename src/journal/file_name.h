#pragma once
// The name of a character's journal file: the character's name made safe for a file name on
// every system. Letters, digits and '-' stay; every other byte (path separators, dots, '_',
// spaces, drive colons, control bytes, anything non-ASCII) is written as %XX, so no name can
// leave the folder or name a device, and two names never share a file. A name that Windows
// reserves for a device (CON, NUL, COM1 ...) gets its first letter escaped as well.
#include <string>
#include <string_view>

namespace zarvik::journal {

inline constexpr std::string_view kJournalExtension = ".journal";

// "<safe name>.journal"; an empty name (no character known) is "_.journal", which no name gives.
std::string JournalFileName(std::string_view character);

}  // namespace zarvik::journal
