#include "common/convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/errors.h"
#include "common/text.h"

namespace zarvik {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<uint64_t>(d);
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<int32_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : std::numeric_limits<int32_t>::max();
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// One or two decimal digits, at most `max`.
std::optional<int> ClockField(std::string_view digits, int max) {
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

}  // namespace

HourMinute StrToHourMinute(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    const auto hour = ClockField(text.substr(0, colon), 23);
    const auto minute = ClockField(text.substr(colon + 1), 59);
    if (hour && minute) return {*hour, *minute};
  }
  throw ConvertError("'" + std::string(text) + "' is not a valid time");
}

std::optional<int32_t> TryStrToInt(std::string_view text) {
  if (!text.empty() && text[0] == '$') return ParseHex(text.substr(1));
  return ParseDecimal(text);
}

int32_t StrToInt(std::string_view text) {
  if (auto value = TryStrToInt(text)) return *value;
  throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
}

bool StrToBool(std::string_view text) {
  if (auto value = TryStrToInt(text)) return *value != 0;
  const std::string lower = LowerAscii(text);
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw ConvertError("'" + std::string(text) + "' is not a valid boolean value");
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string FormatGeneral(double value) {
  if (value == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

int32_t IntDiv(int32_t a, int32_t b) {
  if (b == 0) throw DivisionError();
  if (a == std::numeric_limits<int32_t>::min() && b == -1) return a;  // wraps, as 32-bit div does
  return a / b;
}

int32_t IntMod(int32_t a, int32_t b) {
  if (b == 0) throw DivisionError();
  if (b == -1) return 0;
  return a % b;
}

}  // namespace zarvik
