#pragma once
// The trace of a run: JSON Lines, one event a line, each with its virtual time "t" in ms.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace zarvik::headless {

class Trace {
 public:
  // FileError when the file cannot be created.
  explicit Trace(const std::string& path);

  void Packet(int64_t t, const std::vector<uint8_t>& bytes);
  void Log(int64_t t, const std::string& line);
  void Box(int64_t t, bool error, const std::string& text);
  // Text typed into the client (the account, the Tab after it and the password) is one
  // "typed_text" event at its first character, with neither the characters nor their count:
  // one event per character would give the password's length away.
  void WindowMessage(int64_t t, uint32_t msg, uint32_t wparam, uint32_t lparam);
  void Chat(int64_t t, const std::string& line);
  void Round(int64_t t, const std::string& csv_row);

 private:
  std::ofstream out_;
  bool typing_ = false;  // inside typed text: its further characters are not written
};

std::string HexBytes(const std::vector<uint8_t>& bytes);

}  // namespace zarvik::headless
