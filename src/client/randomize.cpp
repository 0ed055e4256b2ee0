#include "client/randomize.h"

namespace zarvik::client {

void Randomize(Rng& rng, platform::Clock& clock) {
  // The millisecond tick count, like the classic tick-count seed; the cast keeps its low 32 bits.
  rng.Seed(static_cast<uint32_t>(clock.MonotonicMs()));
}

}  // namespace zarvik::client
