#pragma once
// Which square a message's position stands for, for the journal of item moves.
#include "sim/byte_reader.h"
#include "sim/world.h"

namespace zarvik::sim {

// A map square itself, a browse field's square, else (a container window) the own character's
// square: its containers and its depot count as where it stands.
Position SquareOf(const World& world, const WirePosition& position);

}  // namespace zarvik::sim
