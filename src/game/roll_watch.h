#pragma once
// The die between the stand's use and its reading. Anyone next to the depot may roll it too, and
// the server tells everyone near the die "<name> rolled a <n>." in the roller's name; a roll that
// shows the face already shown changes no item, so the line is then the only sign. A roll line in
// another name, or the face changing more than once, means the face read is not the stand's roll.
#include <cstdint>
#include <optional>
#include <string>

#include "game/stand.h"

namespace zarvik::game {

// The name of the one who rolled, when the line is a roll line: "HH:MM Name: Name rolled a 3.".
std::optional<std::string> RollLineRoller(const std::string& line);

class RollWatch {
 public:
  // Notes the chat line and the face before the stand's use.
  explicit RollWatch(Stand& stand);
  // Waits `ms` as Stand::Sleep does, looking at the line and the face after every slice.
  void Wait(int64_t ms);
  // Someone else rolled: their name, or "" when only the face told.
  std::optional<std::string> Foreign() const;

 private:
  void Look();

  Stand& stand_;
  std::string own_name_;
  std::string line_;
  int32_t face_ = 0;
  int changes_ = 0;
  std::optional<std::string> foreign_;
};

}  // namespace zarvik::game
