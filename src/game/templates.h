#pragma once
// The texts the stand says are templates with five placeholders, expanded at the moment they
// are sent.
#include <cstdint>
#include <string>

#include "game/stand.h"

namespace zarvik::game {

// An amount in platinum coins shown as thousands of gold: 505 -> "50.5", 10000 -> "1000".
std::string AmountText(int64_t platinum);

// Replaces %player%, %min%, %max%, %payout% and %win%, in that order. ConvertError when
// "Minimal Bid:" or "Max Bid:" is not an integer, whether or not the text uses them.
std::string ApplyTemplate(Stand& stand, const std::string& text);

// Expands the setting's text and says (or yells) it.
void SayTemplate(Stand& stand, std::string_view control);
void YellTemplate(Stand& stand, std::string_view control);

}  // namespace zarvik::game
