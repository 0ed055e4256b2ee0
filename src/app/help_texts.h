#pragma once
// The two fixed texts that explain the stand to its user: the help window's container guide
// and the placeholder list of the "Info" button. They are UTF-8 (the Polish half of the guide
// has non-ASCII letters), which is what the Qt windows take.
#include <string>
#include <string_view>
#include <vector>

namespace zarvik::app {

inline constexpr std::string_view kHelpCaption = "Help";
inline constexpr std::string_view kHelpGroupCaption = "Info about containers";

// The 14 lines of the help window's read-only text box, English then Polish.
const std::vector<std::string>& HelpLines();

// The placeholder list shown in the "Info" message box: six lines joined by CR LF.
const std::string& InfoText();

}  // namespace zarvik::app
