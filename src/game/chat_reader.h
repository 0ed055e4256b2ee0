#pragma once
// Who stands on the betting spot and what they said: the last chat line of the client, split
// into speaker and command, and the Position boxes kept exclusive.
#include <string>

#include "game/stand.h"

namespace zarvik::game {

// The client's last chat line; blanked in the client afterwards when "Delete Msg's" is ticked.
std::string ReadLastMessage(Stand& stand);
// The same line, left as it is.
std::string ReadChatLine(Stand& stand);
// The name part of "HH:MM Name [level]: text"; a line without ":" is its own speaker.
std::string MessageSpeaker(const std::string& line);
// The text part, trimmed and lower-cased; a line without ":" is lower-cased only.
std::string MessageCommand(const std::string& line);
// The visible creature two squares west of the own character, or "".
std::string CurrentPlayer(Stand& stand);

struct PlayerCommand {
  std::string player;   // who stands on the spot ("" for nobody)
  std::string command;  // "" unless that player said the last line
  std::string line;     // the line as read
};
// Reads the line once and the spot once. Nobody on the spot means no command, so a line
// without a level (an NPC's) never plays whatever lies on the counter.
PlayerCommand ReadPlayerCommandFrom(Stand& stand);
std::string ReadPlayerCommand(Stand& stand);

// The Position boxes: ticking one unticks the other.
void CheckBox1Click(Stand& stand);
void CheckBox2Click(Stand& stand);

}  // namespace zarvik::game
