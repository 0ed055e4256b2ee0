#pragma once
// The server's item messages: moves (0x78) and uses (0x82).
#include "sim/byte_reader.h"
#include "sim/message_interpreter.h"

namespace zarvik::sim {

// Each reads the message after its opcode.
Outcome ApplyMove(InterpreterContext& context, ByteReader& reader);
Outcome ApplyUse(InterpreterContext& context, ByteReader& reader);

}  // namespace zarvik::sim
