#pragma once
// The server's handling of the own character's steps (0x65 to 0x68) and turns (0x6F to 0x72),
// which the client sends for its arrow keys.
#include "sim/message_interpreter.h"

namespace zarvik::sim {

// A step one square that way: refused onto a blocked square or a creature; the containers on
// squares the character walked away from close.
Outcome ApplyStep(InterpreterContext& context, Direction direction);
Outcome ApplyTurn(InterpreterContext& context, Direction direction);

}  // namespace zarvik::sim
