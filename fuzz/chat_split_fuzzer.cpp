// The chat line split into speaker and command, on arbitrary lines (bytes above 0x7F included,
// which a signed char turns negative) and on well-formed lines built from arbitrary parts.
//
// The input is one line. If it also holds a '\n', the part before it is taken as a player's
// name and the part after as what the player said, and the line the client would show,
// "HH:MM Name [level]: text", is built from them; when the name could be a name at all (no ':'
// or '[' in it, nothing to trim at its ends) the split must give the name and the text back.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"
#include "fuzz_stand.h"
#include "game/chat_reader.h"

namespace {

using zarvik::fuzz::Check;

bool IsTrimmable(char c) { return static_cast<unsigned char>(c) <= 32; }

bool Trimmed(const std::string& text) {
  return text.empty() || (!IsTrimmable(text.front()) && !IsTrimmable(text.back()));
}

bool HasUpperAscii(const std::string& text) {
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

void CheckAnyLine(const std::string& line) {
  const std::string speaker = zarvik::game::MessageSpeaker(line);
  const std::string command = zarvik::game::MessageCommand(line);
  if (line.find(':') == std::string::npos) {
    Check(speaker == line, "a line without ':' is its own speaker");
    Check(command == zarvik::LowerAscii(line), "a line without ':' is only lower-cased");
    return;
  }
  Check(Trimmed(speaker), "the speaker is trimmed");
  Check(speaker.find('[') == std::string::npos, "the speaker stops before '['");
  Check(speaker.size() < line.size(), "the speaker is part of the line");
  Check(Trimmed(command), "the command is trimmed");
  Check(!HasUpperAscii(command), "the command has no upper-case letter");
  Check(command.size() < line.size(), "the command is part of the line");
  Check(zarvik::LowerAscii(line).find(command) != std::string::npos,
        "the command is taken from the line");
}

bool CouldBeName(const std::string& name) {
  return !name.empty() && Trimmed(name) && name.find(':') == std::string::npos &&
         name.find('[') == std::string::npos;
}

void CheckBuiltLine(const std::string& name, const std::string& text) {
  if (!CouldBeName(name)) return;
  const std::string line = "16:32 " + name + " [45]: " + text;
  Check(zarvik::game::MessageSpeaker(line) == name, "the speaker of a built line is the name");
  Check(zarvik::game::MessageCommand(line) == zarvik::LowerAscii(zarvik::Trim(text)),
        "the command of a built line is its text, trimmed and lower-cased");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = zarvik::fuzz::AsText(data, size);
  CheckAnyLine(std::string(input));
  const size_t newline = input.find('\n');
  if (newline != std::string_view::npos) {
    CheckBuiltLine(std::string(input.substr(0, newline)), std::string(input.substr(newline + 1)));
  }
  return 0;
}
