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
  std::string command;  // "" unless that player said the line
  std::string line;     // the line as read
  // A kept command (see TakePlayerCommand) whose speaker is no longer on the spot: who said it.
  // `command` is then empty and the line is not played.
  std::string gone;
  std::string gone_command;
};
// Reads the line once and the spot once. Nobody on the spot means no command, so a line
// without a level (an NPC's) never plays whatever lies on the counter.
PlayerCommand ReadPlayerCommandFrom(Stand& stand);
std::string ReadPlayerCommand(Stand& stand);

// Called just before the stand does what makes a chat line of its own (it says or yells, it
// rolls the die), and after every wait for a while after it. The client keeps one last line,
// which the stand's own is about to replace (or, while it is on its way, will replace): a command
// of the player on the spot lying there now is kept for the game tick, unless it is the line the
// tick is acting on or has played already.
void KeepCommandBeforeOwnLine(Stand& stand);
void WatchForHiddenCommand(Stand& stand);
// The command to act on: the last line's when it holds one of the player on the spot, or else
// the kept one, when the player who said it still stands there. The kept line is used up.
PlayerCommand TakePlayerCommand(Stand& stand);

// The Position boxes: ticking one unticks the other.
void CheckBox1Click(Stand& stand);
void CheckBox2Click(Stand& stand);

}  // namespace zarvik::game
