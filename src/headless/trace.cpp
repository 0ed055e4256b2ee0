#include "headless/trace.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "common/errors.h"
#include "platform/types.h"

namespace zarvik::headless {
namespace {

// Texts from the game are bytes, not always UTF-8: invalid sequences become U+FFFD.
std::string Dump(const nlohmann::json& event) {
  return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string HexBytes(const std::vector<uint8_t>& bytes) {
  std::string out;
  char buffer[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%02X", bytes[i]);
    if (i) out += ' ';
    out += buffer;
  }
  return out;
}

Trace::Trace(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_) throw FileError("Cannot create file \"" + path + "\".");
}

void Trace::Packet(int64_t t, const std::vector<uint8_t>& bytes) {
  out_ << Dump({{"t", t}, {"type", "packet"}, {"hex", HexBytes(bytes)}}) << "\n";
}

void Trace::Log(int64_t t, const std::string& line) {
  out_ << Dump({{"t", t}, {"type", "log"}, {"text", line}}) << "\n";
}

void Trace::Box(int64_t t, bool error, const std::string& text) {
  out_ << Dump({{"t", t}, {"type", error ? "error_box" : "message_box"}, {"text", text}}) << "\n";
}

void Trace::WindowMessage(int64_t t, uint32_t msg, uint32_t wparam, uint32_t lparam) {
  const bool typed = msg == platform::kWmChar &&
                     (wparam >= 32 || (typing_ && wparam == platform::kVkTab));
  if (typed) {
    if (!typing_) out_ << Dump({{"t", t}, {"type", "typed_text"}}) << "\n";
    typing_ = true;
    return;
  }
  typing_ = false;
  out_ << Dump({{"t", t},
                {"type", "window_message"},
                {"msg", msg},
                {"wparam", wparam},
                {"lparam", lparam}})
       << "\n";
}

void Trace::Chat(int64_t t, const std::string& line) {
  out_ << Dump({{"t", t}, {"type", "chat"}, {"text", line}}) << "\n";
}

void Trace::Round(int64_t t, const std::string& csv_row) {
  out_ << Dump({{"t", t}, {"type", "round"}, {"csv", csv_row}}) << "\n";
}

}  // namespace zarvik::headless
