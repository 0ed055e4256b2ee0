#include "app/settings_store.h"

#include "common/text.h"

namespace zarvik::app {
namespace {

char LowerAsciiChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAsciiChar(a[i]) != LowerAsciiChar(b[i])) return false;
  }
  return true;
}

}  // namespace

size_t SettingsStore::Find(std::string_view key) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view line = lines_[i];
    const size_t eq = line.find('=');
    // A line without "=" has no name and is never found.
    if (eq != std::string_view::npos && EqualIgnoringAsciiCase(line.substr(0, eq), key)) return i;
  }
  return lines_.size();
}

std::string SettingsStore::Read(std::string_view key) const {
  const size_t i = Find(key);
  if (i == lines_.size()) return "";
  return lines_[i].substr(lines_[i].find('=') + 1);
}

void SettingsStore::Write(std::string_view key, std::string value) {
  const size_t i = Find(key);
  if (i == lines_.size()) {
    lines_.push_back(std::string(key) + "=" + value);
    return;
  }
  std::string& line = lines_[i];
  line.resize(line.find('=') + 1);
  line += value;
}

void SettingsStore::Load(std::string_view bytes) { lines_ = SplitLines(bytes); }

std::string SettingsStore::LinesToBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace zarvik::app
