#pragma once
// Strict conversions between text and numbers, exactly as the settings and the address table
// need them. Nothing here accepts junk, blanks or out-of-range values silently.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvik {

// Decimal with an optional sign ("-12", "+7"), or "$" followed by 1 to 8 hex digits ("$9AB298";
// "$FFFFFFFF" is -1). Anything else, the empty text and blanks included, is not a number.
std::optional<int32_t> TryStrToInt(std::string_view text);

// As TryStrToInt; throws ConvertError "'<text>' is not a valid integer value" on failure.
int32_t StrToInt(std::string_view text);

// A number (ticked unless zero) or "True"/"False" in any letter case; anything else throws
// ConvertError "'<text>' is not a valid boolean value".
bool StrToBool(std::string_view text);

// A time of day typed as hours and minutes, "H:M" with one or two digits each, leading zeros or
// not ("9:5", "09:05"), hours 0 to 23 and minutes 0 to 59; anything else throws ConvertError
// "'<text>' is not a valid time".
struct HourMinute {
  int hour = 0;
  int minute = 0;
  bool operator==(const HourMinute&) const = default;
};
HourMinute StrToHourMinute(std::string_view text);

// Decimal text without leading zeros.
std::string IntToStr(int64_t value);

// Shortest general form with up to 15 significant digits, no exponent for ordinary
// magnitudes, no trailing zeros: 50, 50.5, 0.5, -50.
std::string FormatGeneral(double value);

// Integer div and mod that raise DivisionError on a zero divisor instead of trapping.
// They truncate toward zero, like the original's div and mod.
int32_t IntDiv(int32_t a, int32_t b);
int32_t IntMod(int32_t a, int32_t b);

}  // namespace zarvik
