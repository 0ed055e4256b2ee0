#pragma once
// Small text helpers with the original's exact rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvik {

// Removes every character with a code of 32 or less from both ends.
std::string Trim(std::string_view text);

// Lower-cases the ASCII letters A to Z only; every other byte stays.
std::string LowerAscii(std::string_view text);

// Hour and minute without leading zeros, joined by ":" ("9:5", "10:10").
std::string TimeText(int hour, int minute);

// 8 upper-case hexadecimal digits of the value taken as unsigned 32-bit ("0004028A").
std::string Hex8(uint32_t value);

// Replaces every non-overlapping occurrence of `from`, scanning left to right, without
// rescanning inserted text.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Splits text into lines: CR LF, a lone CR and a lone LF all end a line; a NUL byte ends the
// text. A final line break does not start another line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace zarvik
