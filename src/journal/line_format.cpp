#include "journal/line_format.h"

#include <charconv>
#include <cstdio>

#include "journal/checksum.h"

namespace zarvik::journal {
namespace {

constexpr size_t kChecksumDigits = 8;

bool Escaped(unsigned char c) { return c < '!' || c == '%' || c == '=' || c == 0x7F; }

std::string Escape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (Escaped(static_cast<unsigned char>(c))) {
      out += PercentEscaped(c);
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (Escaped(static_cast<unsigned char>(text[i])) && text[i] != '%') return std::nullopt;
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

bool IsWord(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::optional<uint32_t> ParseChecksum(std::string_view text) {
  if (text.size() != kChecksumDigits) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0 || (c >= 'A' && c <= 'F')) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

// The payload's words, split at single spaces.
std::vector<std::string_view> Words(std::string_view payload) {
  std::vector<std::string_view> words;
  size_t start = 0;
  for (;;) {
    const size_t space = payload.find(' ', start);
    words.push_back(payload.substr(start, space == std::string_view::npos ? space : space - start));
    if (space == std::string_view::npos) return words;
    start = space + 1;
  }
}

}  // namespace

std::string PercentEscaped(char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto c = static_cast<unsigned char>(byte);
  return {'%', kHex[c >> 4], kHex[c & 0xF]};
}

Record& Record::Add(std::string name, std::string value) {
  fields.emplace_back(std::move(name), std::move(value));
  return *this;
}

Record& Record::Add(std::string name, int64_t value) {
  return Add(std::move(name), std::to_string(value));
}

std::optional<std::string_view> Record::Text(std::string_view name) const {
  for (const auto& [field, value] : fields) {
    if (field == name) return std::string_view(value);
  }
  return std::nullopt;
}

std::optional<int64_t> Record::Number(std::string_view name) const {
  const std::optional<std::string_view> text = Text(name);
  if (!text || text->empty() || text->front() == '+') return std::nullopt;
  int64_t value = 0;
  const char* end = text->data() + text->size();
  const auto [ptr, error] = std::from_chars(text->data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string EncodeLine(const Record& record) {
  std::string payload = record.kind;
  for (const auto& [name, value] : record.fields) payload += " " + name + "=" + Escape(value);
  char checksum[kChecksumDigits + 1];
  std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(LineChecksum(payload)));
  return std::string(checksum) + " " + payload + "\n";
}

std::optional<Record> DecodeLine(std::string_view line) {
  if (line.size() < kChecksumDigits + 2 || line[kChecksumDigits] != ' ') return std::nullopt;
  const std::optional<uint32_t> checksum = ParseChecksum(line.substr(0, kChecksumDigits));
  const std::string_view payload = line.substr(kChecksumDigits + 1);
  if (!checksum || *checksum != LineChecksum(payload)) return std::nullopt;
  const std::vector<std::string_view> words = Words(payload);
  if (!IsWord(words.front())) return std::nullopt;
  Record record{std::string(words.front()), {}};
  for (size_t i = 1; i < words.size(); ++i) {
    const size_t equals = words[i].find('=');
    if (equals == std::string_view::npos || !IsWord(words[i].substr(0, equals))) return std::nullopt;
    std::optional<std::string> value = Unescape(words[i].substr(equals + 1));
    if (!value) return std::nullopt;
    record.Add(std::string(words[i].substr(0, equals)), std::move(*value));
  }
  return record;
}

}  // namespace zarvik::journal
