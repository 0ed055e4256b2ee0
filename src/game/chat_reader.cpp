#include "game/chat_reader.h"

#include <utility>

#include "client/address_math.h"
#include "client/battle_list.h"
#include "common/text.h"

namespace zarvik::game {
namespace {

// Offsets of the chat-line chain behind the table's `lastmsg`.
constexpr int32_t kLastMsgSecond = 20;
constexpr int32_t kLastMsgThird = 72;

}  // namespace

namespace {

int32_t LineAddress(client::TMemory& mem) {
  const int32_t p1 = mem.MemReadInteger(mem.addresses().lastmsg);
  const int32_t p2 = mem.MemReadInteger(client::AddressSum(p1, kLastMsgSecond));
  return mem.MemReadInteger(client::AddressSum(p2, kLastMsgThird));
}

}  // namespace

std::string ReadChatLine(Stand& stand) { return stand.mem.MemReadString(LineAddress(stand.mem)); }

std::string ReadLastMessage(Stand& stand) {
  client::TMemory& mem = stand.mem;
  const int32_t p3 = LineAddress(mem);
  std::string line = mem.MemReadString(p3);
  if (stand.main.Checked("CheckBox10") && !line.empty()) {
    // A blank and then zeros over the whole line: read back it is a single blank, which is
    // nobody's command, so each line is acted on once.
    mem.MemWriteString(p3, " ", static_cast<int32_t>(line.size()));
  }
  return line;
}

std::string MessageSpeaker(const std::string& line) {
  if (line.find(':') == std::string::npos) return line;
  std::string_view rest = line;
  const size_t blank = rest.find(' ');
  if (blank != std::string_view::npos) rest.remove_prefix(blank + 1);
  const std::string trimmed = Trim(rest);
  const size_t bracket = trimmed.find('[');
  if (bracket == std::string::npos) return "";
  return Trim(std::string_view(trimmed).substr(0, bracket));
}

std::string MessageCommand(const std::string& line) {
  size_t colon = line.find(':');
  if (colon == std::string::npos) return LowerAscii(line);
  std::string_view rest = std::string_view(line).substr(colon + 1);
  colon = rest.find(':');
  if (colon != std::string_view::npos) rest.remove_prefix(colon + 1);
  return LowerAscii(Trim(rest));
}

std::string CurrentPlayer(Stand& stand) {
  client::TMemory& mem = stand.mem;
  const int32_t self = stand.state.SelfIndex;
  const int32_t x = client::CreatureX(mem, self);
  const int32_t y = client::CreatureY(mem, self);
  const int32_t z = client::CreatureZ(mem, self);
  // Two squares west: x - 2 of a coordinate read from memory, so it must not overflow.
  const int32_t spot_x = client::AddressSum(x, -2);
  const int32_t index = client::FindCreatureAt(mem, spot_x, y, z);
  if (index < 0) return "";
  return client::CreatureName(mem, index);
}

PlayerCommand ReadPlayerCommandFrom(Stand& stand) {
  const std::string line = ReadLastMessage(stand);
  const std::string speaker = MessageSpeaker(line);
  PlayerCommand result;
  result.line = line;
  result.player = CurrentPlayer(stand);
  if (!result.player.empty() && speaker == result.player) result.command = MessageCommand(line);
  return result;
}

std::string ReadPlayerCommand(Stand& stand) { return ReadPlayerCommandFrom(stand).command; }

namespace {

// How long after a line of its own the stand keeps looking at the last line in its waits: the
// line's way to the server and back, with room to spare.
constexpr int64_t kOwnLineOnItsWayMs = 2000;

// Looks at the last line once and keeps a command of the player on the spot found there.
void LookForHiddenCommand(Stand& stand) {
  model::MainState& state = stand.state;
  const std::string line = ReadChatLine(stand);
  if (line.empty() || line == state.ActingOn || line == state.ActedLine) return;
  if (line == state.CoveredLine) return;
  const std::string speaker = MessageSpeaker(line);
  if (speaker.empty() || MessageCommand(line).empty()) return;
  if (speaker == CurrentPlayer(stand)) state.CoveredLine = line;
}

}  // namespace

void KeepCommandBeforeOwnLine(Stand& stand) {
  LookForHiddenCommand(stand);
  stand.state.OwnLineAtMs = stand.clock.MonotonicMs();
}

void WatchForHiddenCommand(Stand& stand) {
  const int64_t at = stand.state.OwnLineAtMs;
  if (at < 0) return;
  if (stand.clock.MonotonicMs() - at > kOwnLineOnItsWayMs) {
    stand.state.OwnLineAtMs = -1;
    return;
  }
  LookForHiddenCommand(stand);
}

PlayerCommand TakePlayerCommand(Stand& stand) {
  PlayerCommand said = ReadPlayerCommandFrom(stand);
  const std::string covered = std::exchange(stand.state.CoveredLine, {});
  // A newer command of the player's, or the kept line still showing: the line as it is.
  if (covered.empty() || covered == said.line || !said.command.empty()) return said;
  const std::string speaker = MessageSpeaker(covered);
  said.line = covered;
  if (speaker == said.player) {
    said.command = MessageCommand(covered);
  } else {
    said.gone = speaker;
    said.gone_command = MessageCommand(covered);
  }
  return said;
}

void CheckBox1Click(Stand& stand) {
  if (stand.main.Checked("CheckBox1")) stand.main.SetChecked("CheckBox2", false);
}

void CheckBox2Click(Stand& stand) {
  if (stand.main.Checked("CheckBox2")) stand.main.SetChecked("CheckBox1", false);
}

}  // namespace zarvik::game
