#pragma once
// One record of a journal as one line of text:
//
//   <checksum> <kind> <name>=<value> <name>=<value> ...\n
//
// The checksum is LineChecksum of everything after its space up to the line break, as 8
// lower-case hex digits. Kinds and names are plain words ([a-z0-9_]); a value may hold anything:
// bytes below '!', '%', '=' and DEL are written as %XX, so a value never breaks a line or a
// field. A reader skips names it does not know, so that a later program can add fields.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvik::journal {

struct Record {
  std::string kind;
  std::vector<std::pair<std::string, std::string>> fields;

  Record& Add(std::string name, std::string value);
  Record& Add(std::string name, int64_t value);
  // The value of the first field of that name; nullopt when there is none.
  std::optional<std::string_view> Text(std::string_view name) const;
  // The value as a whole decimal number; nullopt when missing or not a number.
  std::optional<int64_t> Number(std::string_view name) const;
};

// A byte as "%XX" (upper-case hex), the way values and file names escape it.
std::string PercentEscaped(char byte);

// The record's line, the line break included.
std::string EncodeLine(const Record& record);
// The record of one line (without its line break); nullopt when the checksum does not match or
// the line is not in the format above.
std::optional<Record> DecodeLine(std::string_view line);

}  // namespace zarvik::journal
