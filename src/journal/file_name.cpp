#include "journal/file_name.h"

#include <array>

#include "common/text.h"
#include "journal/line_format.h"

namespace zarvik::journal {
namespace {

bool Kept(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Windows opens the device for these names, with any extension after them.
bool ReservedOnWindows(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
  const std::string lower = LowerAscii(name);
  for (std::string_view device : kDevices) {
    if (lower == device) return true;
  }
  const bool numbered = lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt"));
  return numbered && lower[3] >= '0' && lower[3] <= '9';
}

}  // namespace

std::string JournalFileName(std::string_view character) {
  if (character.empty()) return "_" + std::string(kJournalExtension);
  std::string name;
  for (char c : character) name += Kept(c) ? std::string(1, c) : PercentEscaped(c);
  if (ReservedOnWindows(name)) name = PercentEscaped(name.front()) + name.substr(1);
  return name + std::string(kJournalExtension);
}

}  // namespace zarvik::journal
