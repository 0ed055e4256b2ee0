#pragma once
// The settings store (`saver`): the ordered name=value lines that Save writes into and Load reads
// from. It lives as long as the main window; lines it does not know are carried along in place,
// so a hand-edited file keeps its extra lines through every later save.
#include <string>
#include <string_view>
#include <vector>

namespace zarvik::app {

class SettingsStore {
 public:
  // The value of the first line whose name (the text before its first "=") equals `key`,
  // ignoring the case of ASCII letters; "" when no line has that name.
  std::string Read(std::string_view key) const;

  // Replaces the first line with that name in place, keeping the name as it was spelled there;
  // otherwise appends key=value. An empty value stays a line: nothing is ever removed.
  void Write(std::string_view key, std::string value);

  // Replaces every line by the lines of `bytes` (CR LF, CR or LF end a line; NUL ends the text).
  void Load(std::string_view bytes);

  // Every line followed by CR LF, the last one included.
  std::string Save() const { return LinesToBytes(lines_); }

  const std::vector<std::string>& Lines() const { return lines_; }

  // The file form shared by the settings file and its HUD companion.
  static std::string LinesToBytes(const std::vector<std::string>& lines);

 private:
  // Index of the first line named `key`, or lines_.size() when there is none.
  size_t Find(std::string_view key) const;

  std::vector<std::string> lines_;
};

}  // namespace zarvik::app
