#pragma once
// Seeds the program-wide generator from the clock, where the stand re-seeds before drawing
// (attachment, every outfit change). On the virtual clock this repeats run after run.
#include "common/random.h"
#include "platform/clock.h"

namespace zarvik::client {

void Randomize(Rng& rng, platform::Clock& clock);

}  // namespace zarvik::client
